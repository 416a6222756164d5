#pragma once
// Driving an engine from a test: whole frames, a stretch of game time, or frames until something
// holds. Linked by the test programs only.
#include <cstdint>
#include <functional>

namespace plat {
class Engine;
}

namespace plat::testkit {

void RunFrames(Engine& engine, int n);

// The whole frames of `step` it takes for `seconds` to pass (a frame that ends within a microsecond
// of the mark counts as reaching it).
int FramesFor(double seconds, double step);

// Runs until `seconds` of game time have passed: whole frames of the engine's fixed step (clamped to
// its frame-time cap, as game time is), or, on a clock without one, frames until the game time has
// moved on that far (at most `maxFrames`).
// The frames it ran.
int RunFor(Engine& engine, double seconds, int maxFrames = 1 << 20);

struct UntilResult {
  bool met = false;
  int frames = 0;               // the frames run
  std::uint64_t lastFrame = 0;  // the engine's frame count when it stopped
  explicit operator bool() const { return met; }
};

// Steps until `done` holds, checking before each frame and after the last; not met when
// `maxFrames` frames ran out first.
UntilResult RunUntil(Engine& engine, const std::function<bool()>& done, int maxFrames);

}  // namespace plat::testkit
