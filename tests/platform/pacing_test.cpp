// Frame pacing: a windowed loop on a real clock never runs faster than its display; headless and
// fixed-step runs never wait, so their schedule stays exact.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/backend/headless/NullVideo.h"
#include "platform/scene/Engine.h"

using namespace plat;

namespace {

// Time moves only when the test says a frame's work took some, or when the loop waits.
class WaitingClock final : public IClockSource {
 public:
  double Now() override { return now; }
  void WaitUntil(double deadline) override {
    waits.push_back(deadline);
    if (deadline > now) now = deadline;
  }
  double now = 10;
  std::vector<double> waits;
};

class DisplayVideo final : public NullVideo {
 public:
  explicit DisplayVideo(double hz) : hz_(hz) {}
  double RefreshRate() const override { return hz_; }

 private:
  double hz_;
};

TEST(PacingTest, FramesWaitForTheDisplayOnlyOnARealClock) {
  const struct {
    const char* what;
    double hz;         // 0: headless, nothing to wait for
    double fixedDt;    // > 0: a fixed-step run
    double work;       // seconds each frame takes
    bool waits;        // from the second frame on
    double realDelta;  // of the later frames
  } cases[] = {
      {"fast frames on a 50 Hz display", 50, 0, 0.005, true, 0.02},
      {"frames slower than the display", 50, 0, 0.03, false, 0.03},
      {"fast frames on a 120 Hz display", 120, 0, 0.001, true, 1.0 / 120},
      {"headless", 0, 0, 0.005, false, 0.005},
      {"a fixed step beside a display", 50, 1.0 / 64, 0.005, false, 1.0 / 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto clock = std::make_unique<WaitingClock>();
    WaitingClock& time = *clock;
    Backends backends;
    backends.video = std::make_unique<DisplayVideo>(c.hz);
    backends.clock = std::move(clock);
    EngineConfig config;
    config.headless = false;
    config.fixedDt = c.fixedDt;
    Engine engine(config, std::move(backends));
    engine.Step();
    EXPECT_TRUE(time.waits.empty()) << "the first frame has nothing to wait for";
    for (int frame = 2; frame <= 5; ++frame) {
      SCOPED_TRACE(frame);
      const double started = time.now;  // the last frame's clock reading
      time.now += c.work;
      const std::size_t waitsBefore = time.waits.size();
      engine.Step();
      EXPECT_EQ(time.waits.size() - waitsBefore, c.waits ? 1u : 0u);
      EXPECT_NEAR(engine.time().realDeltaTime, c.realDelta, 1e-6) << "the wait belongs to the frame's time";
      if (c.waits) {
        EXPECT_NEAR(time.waits.back(), started + 1 / c.hz, 1e-9) << "due one display frame on";
      }
    }
  }
}

}  // namespace
