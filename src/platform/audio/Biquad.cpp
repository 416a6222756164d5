#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

void Biquad::SetLowPass(float cutoffHz, int sampleRate) {
  if (cutoffHz == cutoff_ && sampleRate == sampleRate_) return;
  cutoff_ = cutoffHz;
  sampleRate_ = sampleRate;
  if (!(cutoffHz < kOffAtHz) || sampleRate <= 0) {
    off_ = true;
    Reset();
    return;
  }
  if (off_) Reset();  // start from silence, not from whatever the filter held when it was switched off
  off_ = false;
  // Below Nyquist on slow devices; above a few Hz so the coefficients stay well conditioned.
  const double f = std::clamp(static_cast<double>(cutoffHz), 10.0, 0.45 * sampleRate);
  const double w0 = 2.0 * std::numbers::pi * f / sampleRate;
  const double cw = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * kQ);
  const double a0 = 1.0 + alpha;
  b0_ = (1.0 - cw) / 2.0 / a0;
  b1_ = (1.0 - cw) / a0;
  b2_ = b0_;
  a1_ = -2.0 * cw / a0;
  a2_ = (1.0 - alpha) / a0;
}

void Biquad::Reset() { z1_[0] = z1_[1] = z2_[0] = z2_[1] = 0; }

void Biquad::Process(float* stereo, int frames) {
  if (off_) return;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < 2; ++c) {
      const double x = stereo[2 * i + c];
      const double y = b0_ * x + z1_[c];
      z1_[c] = b1_ * x - a1_ * y + z2_[c];
      z2_[c] = b2_ * x - a2_ * y;
      stereo[2 * i + c] = static_cast<float>(y);
    }
  // Keep denormals out of the state once the input has gone quiet.
  for (int c = 0; c < 2; ++c) {
    if (std::abs(z1_[c]) < 1e-25) z1_[c] = 0;
    if (std::abs(z2_[c]) < 1e-25) z2_[c] = 0;
  }
}

}  // namespace plat
