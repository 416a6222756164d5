#pragma once
// Stereo low-pass filter (RBJ cookbook biquad, Q 0.707: flat pass band, -3 dB at the cutoff).
// A cutoff of 22 000 Hz or more switches it off, and an off filter passes samples through untouched.
namespace plat {

class Biquad {
 public:
  static constexpr float kOffAtHz = 22000.0f;
  static constexpr double kQ = 0.70710678118654752;

  // Cheap when nothing changed, so the mixer calls it every block.
  void SetLowPass(float cutoffHz, int sampleRate);
  bool IsOff() const { return off_; }
  float cutoff() const { return cutoff_; }
  void Reset();
  // In place over interleaved stereo frames.
  void Process(float* stereo, int frames);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_[2] = {0, 0}, z2_[2] = {0, 0};  // transposed direct form II state per channel
  float cutoff_ = kOffAtHz;
  int sampleRate_ = 0;
  bool off_ = true;
};

}  // namespace plat
