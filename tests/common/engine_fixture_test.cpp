// The shared test harness itself: time runs out where the clock says, "until" stops and says why,
// the fixture's store and log capture see what the engine wrote, and scripted input reaches the
// frame it names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/input/Input.h"
#include "platform/testing/Frames.h"
#include "platform/testing/ScriptedClock.h"
#include "platform/testing/Scripts.h"

namespace {

using plat::testkit::ScriptedClock;

struct RunForCase {
  const char* name;
  double fixedDt;                // 0: the clock below instead
  std::vector<double> readings;  // the clock's first readings, then steps of `clockStep`
  double clockStep;
  double seconds;
  int frames;       // what RunFor runs
  double gameTime;  // and where game time then stands
};

TEST(RunFor, RunsTheWholeFramesTheClockNeedsAndStopsOnAStalledOne) {
  const RunForCase cases[] = {
      {"1/64 s frames, an exact second", 1.0 / 64, {}, 0, 1.0, 64, 1.0},
      {"1/64 s frames, a part frame rounds up", 1.0 / 64, {}, 0, 0.3, 20, 20.0 / 64},
      {"0.25 s frames, of which game time keeps the 0.1 s cap", 0.25, {}, 0, 0.6, 6, 0.6},
      // No fixed step: the first frame lasts 1/60 s, then each 0.25 s reading is clamped to 0.1 s.
      {"a hitching real clock", 0, {0}, 0.25, 0.2, 3, 1.0 / 60 + 0.2},
      // A clock that never moves would loop for ever; RunFor gives up at its frame limit.
      {"a stalled clock", 0, {5}, 0, 1.0, 50, 1.0 / 60},
  };
  for (const RunForCase& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Backends backends;
    if (c.fixedDt <= 0) backends.clock = std::make_unique<ScriptedClock>(c.readings, c.clockStep);
    plat::Engine engine(plat::EngineConfig{.fixedDt = c.fixedDt}, std::move(backends));
    EXPECT_EQ(plat::testkit::RunFor(engine, c.seconds, 50), c.frames);
    EXPECT_NEAR(engine.time().gameTime, c.gameTime, 1e-6);
  }
}

class HarnessTest : public EngineFixture {};

TEST_F(HarnessTest, RunUntilStopsWhenTheConditionHoldsAndOtherwiseSaysWhatAndWhere) {
  EXPECT_TRUE(RunUntil([] { return true; }, 10)) << "already true: no frame needed";
  EXPECT_EQ(engine->time().frameCount, 0u);
  EXPECT_TRUE(RunUntil([&] { return engine->time().frameCount == 7; }, 10));
  EXPECT_EQ(engine->time().frameCount, 7u) << "stops at the frame where it holds";

  const ::testing::AssertionResult missed = RunUntil([] { return false; }, 5, "the door opening");
  EXPECT_FALSE(missed);
  EXPECT_EQ(std::string(missed.message()), "the door opening did not hold within 5 frames (stopped at frame 12)");
}

TEST_F(HarnessTest, TheStoreAndTheLogCaptureSeeWhatTheEngineWroteAcrossARestart) {
  plat::PlayerPrefs::SetInt("best", 12);
  plat::Log::Warning("disk nearly full");
  ASSERT_NE(Row("best"), nullptr);
  EXPECT_EQ(ops().size(), 1u);
  EXPECT_TRUE(log.Contains("disk nearly full"));

  StartEngine();
  InstallPrefs();
  EXPECT_EQ(plat::PlayerPrefs::GetInt("best"), 12) << "a restart reads what the last run stored";
  EXPECT_EQ(engine->time().frameCount, 0u) << "and the engine is a fresh one";
}

TEST(InputFromScript, PlaysItsKeysInTheirFramesAndRejectsABadScriptWithItsLine) {
  std::string error;
  EXPECT_EQ(plat::testkit::InputFromScript("3 key LEFT\nsoon key UP\n", error), nullptr);
  EXPECT_NE(error.find("input script 2"), std::string::npos) << error;

  plat::Backends backends;
  backends.input = plat::testkit::InputFromScript("# turn\n3 key LEFT\n", error);
  ASSERT_NE(backends.input, nullptr) << error;
  plat::Engine engine({}, std::move(backends));
  std::vector<std::uint64_t> down;
  for (int i = 0; i < 5; ++i) {
    engine.Step();
    if (plat::KeyDown(plat::Key::Left)) down.push_back(engine.time().frameCount);
  }
  EXPECT_EQ(down, (std::vector<std::uint64_t>{3}));
}

}  // namespace
