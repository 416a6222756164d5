/*
 * Steps an engine by a frame count, a stretch of game time or a condition, all through
 * Engine::Step.
 */
#include "platform/testing/Frames.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"

namespace plat::testkit {

void RunFrames(Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.Step();
}

int FramesFor(double seconds, double step) {
  if (seconds <= 0 || step <= 0) return 0;
  // The small subtraction absorbs rounding: 0.07 / 0.01 comes out just above 7 and would otherwise
  // round up to 8 frames.
  return static_cast<int>(std::ceil(seconds / step - 1e-6));
}

int RunFor(Engine& engine, double seconds, int maxFrames) {
  // A fixed step longer than the frame-time cap still gives game frames of the cap.
  const EngineConfig& config = engine.config();
  const double step = config.maxFrameTime > 0 ? std::min(config.fixedDt, config.maxFrameTime) : config.fixedDt;
  if (step > 0) {
    const int n = FramesFor(seconds, step);
    RunFrames(engine, n);
    return n;
  }
  const double until = engine.time().gameTime + seconds - 1e-6;
  int n = 0;
  // The frame limit ends the loop if game time stands still; the fixed-step branch above ignores
  // it.
  while (engine.time().gameTime < until && n < maxFrames) {
    engine.Step();
    ++n;
  }
  return n;
}

UntilResult RunUntil(Engine& engine, const std::function<bool()>& done, int maxFrames) {
  UntilResult r;
  // The condition is tested before the limit, so with maxFrames 3 it is called up to four times,
  // and once even with 0.
  while (!(r.met = done()) && r.frames < maxFrames) {
    engine.Step();
    ++r.frames;
  }
  r.lastFrame = engine.time().frameCount;
  return r;
}

}  // namespace plat::testkit
