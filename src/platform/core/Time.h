#pragma once
// The clocks every frame reads. Values are fixed for the whole frame (sampled in the clock phase).
#include <cstdint>

namespace plat {

struct FrameTime {
  float deltaTime = 1.0f / 60.0f;       // game seconds of this frame (clamped to maxFrameTime)
  float realDeltaTime = 1.0f / 60.0f;   // real seconds since the previous frame (unclamped, >= 0)
  double gameTime = 0;                  // sum of deltaTime since start
  float timeSinceSceneLoad = 0;         // gameTime - gameTime at the last single-mode scene switch
  double realTimeSinceStart = 0;        // monotonic, since engine init
  float fixedDeltaTime = 1.0f / 50.0f;  // physics step
  std::uint64_t frameCount = 0;         // first frame = 1
};

// The current engine's frame time.
const FrameTime& Time();

// Source of monotonic real time, in seconds. Injectable: the headless backend and replays step it.
class IClockSource {
 public:
  virtual ~IClockSource() = default;
  virtual double Now() = 0;
  // A fixed-step clock answers its step; a real clock answers 0.
  virtual double FixedStep() const { return 0; }
  // Returns once Now() has reached `deadline` (the frame pacing's wait). Clocks that cannot wait
  // return at once.
  virtual void WaitUntil(double /*deadline*/) {}
};

// Every frame lasts exactly `step` seconds, real time included.
class FixedStepClock final : public IClockSource {
 public:
  explicit FixedStepClock(double step) : step_(step) {}
  double Now() override { return now_; }
  double FixedStep() const override { return step_; }
  void Advance() { now_ += step_; }

 private:
  double step_;
  double now_ = 0;
};

}  // namespace plat
