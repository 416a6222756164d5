// Wall-clock timers that survive restarts, and callbacks after real time on the persistent runner.
#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/PersistentTimers.hpp"
#include "frame/TimeUtil.hpp"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/testing/ScriptedClock.h"

using namespace plat;

namespace {

// Checks timers whose start is kept as UTC text under a preference key, and callbacks that an
// engine makes after real time has passed. The timer tests drive a fake wall clock: they start a
// timer, move the clock or the zone offset, and compare the seconds read back with the text in an
// in-memory store that stays alive while the preferences over it are replaced. The callback tests
// step an engine and note the frame or the real time at which a call arrives. kStart is the moment
// the timer fixture sets its clock to, and kStartEpoch is the same moment in epoch seconds.
const CivilTime kStart{2026, 12, 23, 5, 31, 13};
const std::int64_t kStartEpoch = EpochSecondsFromCivil(kStart);

// A comma-decimal, dot-grouping number format, to show nothing here reads the process locale.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Groups of three digits: a stream created under this locale prints 2026 as 2.026, so a year
  // formatted through it would no longer match the expected texts.
  std::string do_grouping() const override { return "\3"; }
};

// Gives a test the fake clock, an empty store and the odd locale. The engine is built with the
// fixture, before SetUp installs the clock, and it is still alive during TearDown.
class TimersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<FakeWallClock>(kStartEpoch);
    // The raw pointer is taken before the move because SetWallClock takes over ownership. It may
    // be used only as long as this fake stays installed.
    clock = fake.get();
    SetWallClock(std::move(fake));
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>(store));
    // The new locale owns the facet, so nothing here deletes it. The global locale belongs to the
    // whole process, which is why the previous one is kept for TearDown to put back.
    savedLocale = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  }
  void TearDown() override {
    std::locale::global(savedLocale);
    SetWallClock(nullptr);
  }
  // The process stops and starts again: the store is read back from its rows.
  void Restart() { PlayerPrefs::Install(std::make_unique<InMemoryPrefs>(store)); }
  // The fallback text tells a key that is absent from one that holds an empty string.
  std::string Stored(const std::string& id) { return PlayerPrefs::GetString(id, "<absent>"); }

  // Shared with each InMemoryPrefs built over it, so the rows and the log of writes stay when the
  // installed preferences are replaced.
  std::shared_ptr<InMemoryPrefs::Store> store = std::make_shared<InMemoryPrefs::Store>();
  FakeWallClock* clock = nullptr;
  std::locale savedLocale;
  // Optional so that a test can end one engine and build the next inside a single test body, as a
  // restarted process would.
  std::optional<Engine> engine{std::in_place};
};

TEST_F(TimersTest, ANewTimerStartsNowAndCountsWholeSecondsThroughItsText) {
  clock->SetUtcEpochTicks(kStartEpoch * kTicksPerSecond + 9'000'000);  // 05:31:13.9
  EXPECT_FALSE(PersistentTimers::TimerExists("t"));
  // Reading a timer that does not exist starts it at the current second and answers 0, so this
  // line also writes the text checked next.
  EXPECT_EQ(PersistentTimers::getPassedSeconds("t", true), 0);
  EXPECT_EQ(Stored("t"), "2026-12-23T05:31:13Z");
  EXPECT_TRUE(PersistentTimers::TimerExists("t"));
  clock->Advance(0.2);  // 05:31:14.1: the texts differ by one second
  EXPECT_EQ(PersistentTimers::getPassedSeconds("t", true), 1);
  // 14.1 s plus 89.5 s is 103.6 s, cut to 103, and 103 less the stored 13 is 90. The fraction is
  // dropped from each moment before subtracting, not from the difference.
  clock->Advance(89.5);
  EXPECT_EQ(PersistentTimers::getPassedSeconds("t", true), 90);
  EXPECT_EQ(Stored("t"), "2026-12-23T05:31:13Z") << "reading never moves the start";
}

// A 24-hour wait started in one session and read in a later one, after the process (engine and
// store) was gone, in different time zones and with the zone changed in between.
TEST_F(TimersTest, ATimerStartedBeforeARestartReadsTheRightRemainingSeconds) {
  struct Case {
    const char* name;
    int offsetAtStart;
    int offsetAtRead;
    bool utcTime;
  };
  // Going from 50400 to -39600 moves the zone by 90000 s, or 25 hours, which is more than the
  // whole wait. A start kept in local time could not give the expected 10805 s there. The utcTime
  // flag must not change the result either.
  const Case cases[] = {
      {"UTC", 0, 0, true},
      {"UTC read as local", 0, 0, false},
      {"India", 19800, 19800, true},
      {"west of UTC, local reading", -36000, -36000, false},
      {"clocks went forward", 3600, 7200, false},
      {"flew across the date line", 50400, -39600, true},
      {"flew across the date line, local reading", 50400, -39600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // startCounter is called without overwrite below, so a start left by the previous case would
    // be kept. The rows are therefore emptied and loaded again before the clock is set back.
    store->rows.clear();
    Restart();
    clock->SetUtcEpochSeconds(kStartEpoch);
    clock->SetOffsetSeconds(c.offsetAtStart);
    engine.emplace();
    PersistentTimers::startCounter("catalog_last_update", false);
    for (int i = 0; i < 10; ++i) engine->Step();
    // The engine goes first and the preferences after it, so during the three hours that follow
    // only the rows in the store carry the timer.
    engine.reset();
    PlayerPrefs::Close();

    clock->Advance(3 * 3600 + 5.5);
    clock->SetOffsetSeconds(c.offsetAtRead);
    Restart();
    engine.emplace();
    const int passed = PersistentTimers::getPassedSeconds("catalog_last_update", c.utcTime);
    // The clock moved by 10805.5 s from a whole second, and the half second is cut: 3 * 3600 + 5 =
    // 10805, which leaves 86400 - 10805 = 75595.
    EXPECT_EQ(passed, 3 * 3600 + 5);
    EXPECT_EQ(86400 - passed, 75595) << "remaining whole seconds";
  }
}

// The clock is never set back here, so the steps build on each other: 100 s and then 50 s pass,
// and the later part of the test runs at 05:33:43.
TEST_F(TimersTest, StartingRules) {
  PersistentTimers::startCounter("t", false);
  clock->Advance(100);
  PersistentTimers::startCounter("t", false);
  PersistentTimers::StartTimer("t", false, CivilTime{2000, 1, 1, 0, 0, 0});
  EXPECT_EQ(PersistentTimers::getPassedSeconds("t", true), 100) << "without overwrite a running timer keeps its start";
  PersistentTimers::startCounter("t", true);
  EXPECT_EQ(PersistentTimers::getPassedSeconds("t", true), 0);
  clock->Advance(50);
  PersistentTimers::resetCounter("t");
  EXPECT_EQ(PersistentTimers::getPassedSeconds("t", true), 0);

  // Mind the argument order: startCounter takes the time before the overwrite flag, while
  // StartTimer takes the flag before the time.
  PersistentTimers::startCounter("given", CivilTime{2026, 12, 23, 5, 0, 0}, false);
  EXPECT_EQ(Stored("given"), "2026-12-23T05:00:00Z");
  PersistentTimers::StartTimer("future", false, CivilTime{2026, 12, 23, 8, 0, 0});
  // From 05:33:43 to 08:00:00 is 2 h 26 min 17 s, so the value read is -8777. It is not raised to
  // zero.
  EXPECT_LT(PersistentTimers::getPassedSeconds("future", true), 0) << "a start in the future counts negative";

  PlayerPrefs::SetString("empty", "");
  LogCapture log;
  EXPECT_FALSE(PersistentTimers::TimerExists("empty"));
  PersistentTimers::StartTimer("empty", false, kStart);
  EXPECT_EQ(Stored("empty"), "2026-12-23T05:31:13Z") << "an empty timer counts as not started";
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "an empty text is not foreign";
}

// A start time that cannot be read counts as not started: one warning, the timer starts again
// when it is read, and no other value is touched.
TEST_F(TimersTest, UnreadableStartTimesCountAsNotStarted) {
  // Only the exact form with a trailing Z is accepted. Some cases miss it narrowly: one lacks just
  // the Z, one has a sign where the first year digit belongs but the right length, and 29 February
  // is refused because 2026 is not a leap year. Values stored as numbers are refused as well.
  const PrefEntry cases[] = {
      PrefEntry::String("t", "garbage"),
      PrefEntry::String("t", "12/23/2026 5:31:13 AM"),
      PrefEntry::String("t", "23.12.2026 05:31:13"),
      PrefEntry::String("t", "2026-12-23 05:31:13"),
      PrefEntry::String("t", "2026-12-23T05:31:13"),
      PrefEntry::String("t", "2026-12-23T05:31:13+01:00"),
      PrefEntry::String("t", "2026-12-23T05:31:13.500Z"),
      PrefEntry::String("t", "2026-02-29T00:00:00Z"),
      PrefEntry::String("t", "2026-13-01T00:00:00Z"),
      PrefEntry::String("t", "2026-12-23T24:00:00Z"),
      PrefEntry::String("t", "2026-12-23T05:31:60Z"),
      PrefEntry::String("t", "0000-01-01T00:00:00Z"),
      PrefEntry::String("t", "+026-12-23T05:31:13Z"),
      PrefEntry::Int("t", 1766467873),
      PrefEntry::Float("t", 1.0f),
  };
  for (const PrefEntry& stored : cases) {
    SCOPED_TRACE(testing::PrintToString(stored.s) + " type " + std::to_string(static_cast<int>(stored.type)));
    engine.emplace();  // warnings are once per run
    store->rows = {{"t", stored}, {"other", PrefEntry::String("other", "2020-01-01T00:00:00Z")}};
    Restart();
    // Cleared after the rows are loaded, so that the single entry expected at the end can only be
    // the write made by getPassedSeconds.
    store->log.clear();
    LogCapture log;
    EXPECT_FALSE(PersistentTimers::TimerExists("t"));
    EXPECT_FALSE(PersistentTimers::TimerExists("t"));
    EXPECT_EQ(store->rows.at("t"), stored) << "asking does not write";
    EXPECT_EQ(PersistentTimers::getPassedSeconds("t", true), 0);
    EXPECT_EQ(Stored("t"), "2026-12-23T05:31:13Z");
    clock->Advance(2);
    EXPECT_EQ(PersistentTimers::getPassedSeconds("t", true), 2);
    // Puts the clock back to kStart. The loop does not set it again, and the next case expects its
    // restarted timer to hold that same second.
    clock->Advance(-2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Timer \"t\" holds a start time that cannot be read; it counts as not started"));
    ASSERT_EQ(store->log.size(), 1u) << "only the timer's own key is written, once";
    EXPECT_EQ(store->rows.at("other"), PrefEntry::String("other", "2020-01-01T00:00:00Z"));
  }
}

TEST_F(TimersTest, SpansBeyondTheIntRangeAreClamped) {
  // The span from year 1 is about 63.9 billion seconds and the one to 9999 about 251 billion the
  // other way, both far outside int, so they stop at INT_MAX and INT_MIN instead of wrapping.
  PersistentTimers::StartTimer("old", false, CivilTime{1, 1, 1, 0, 0, 0});
  PersistentTimers::StartTimer("late", false, CivilTime{9999, 12, 31, 23, 59, 59});
  EXPECT_EQ(PersistentTimers::getPassedSeconds("old", true), INT_MAX);
  EXPECT_EQ(PersistentTimers::getPassedSeconds("late", true), INT_MIN);
  // Just inside the range: 66 years with 16 leap days are 24106 days, or 2082758400 s, below
  // INT_MAX at 2147483647. This value must come back exact.
  PersistentTimers::StartTimer("sixty-six years", false, CivilTime{1960, 12, 23, 5, 31, 13});
  EXPECT_EQ(PersistentTimers::getPassedSeconds("sixty-six years", true),
            kStartEpoch - EpochSecondsFromCivil({1960, 12, 23, 5, 31, 13}));
}

TEST(PersistentTimersTextTest, TheTextFormReadsBackToTheSameSecond) {
  struct Case {
    CivilTime time;
    const char* text;
  };
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0}, "0001-01-01T00:00:00Z"},         {{1970, 1, 1, 0, 0, 0}, "1970-01-01T00:00:00Z"},
      {{2024, 2, 29, 12, 34, 56}, "2024-02-29T12:34:56Z"},  {{2026, 12, 23, 5, 31, 13}, "2026-12-23T05:31:13Z"},
      {{9999, 12, 31, 23, 59, 59}, "9999-12-31T23:59:59Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PersistentTimers::FormatTime(c.time), c.text);
    EXPECT_EQ(PersistentTimers::ParseTime(c.text), c.time) << c.text;
  }
  // Formatting carries second 60 through minute, hour, day and month into the next year. Reading
  // is stricter and refuses a text with 60 in the seconds.
  EXPECT_EQ(PersistentTimers::FormatTime({2026, 12, 31, 23, 59, 60}), "2027-01-01T00:00:00Z")
      << "fields out of range roll over";
}

// --- Real-time callbacks -----------------------------------------------------------------------

class TimeUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scenes are empty; they exist only so that LoadScene has something to change to.
    engine.RegisterScene("a", [] {});
    engine.RegisterScene("b", [] {});
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  Engine engine;  // 1/64 s frames
};

TEST_F(TimeUtilTest, TheRunnerIsMadeOnceKeptAcrossScenesAndMadeAgainWhenDestroyed) {
  TimeUtil::Runner& runner = TimeUtil::runner();
  EXPECT_EQ(runner.object().name(), "TimeUtilRunner");
  EXPECT_EQ(runner.object().scene()->name(), "DontDestroyOnLoad");
  EXPECT_EQ(&TimeUtil::runner(), &runner);
  engine.LoadScene("a");
  RunFrames(2);
  EXPECT_EQ(&TimeUtil::runner(), &runner) << "survives a scene change";

  // No frame is stepped between Destroy and the next runner() call, so a destroyed runner must be
  // noticed at once, not at the end of a frame.
  Destroy(&runner.object());
  TimeUtil::Runner& again = TimeUtil::runner();
  EXPECT_NE(&again, &runner);
  EXPECT_EQ(again.object().name(), "TimeUtilRunner");
}

TEST_F(TimeUtilTest, InvokeRealtimeCallsOnceInTheFirstFrameThatReachesTheDelay) {
  struct Case {
    float delay;
    std::uint64_t frame;  // 1/64 s frames: real time of frame n is n/64
  };
  // The frame is the delay times 64, rounded up: 0.51 * 64 = 32.64, so frame 33. A delay of 0
  // still waits for frame 1.
  for (const Case& c : {Case{0, 1}, Case{0.5f, 32}, Case{1.0f, 64}, Case{0.51f, 33}}) {
    SCOPED_TRACE(c.delay);
    Engine e;
    std::vector<std::uint64_t> frames;
    TimeUtil::InvokeRealtime([&] { frames.push_back(Time().frameCount); }, c.delay);
    EXPECT_TRUE(frames.empty()) << "never inside the call";
    // 200 frames are 3.125 s, well past the longest delay, so a second call would show up in the
    // list.
    for (int i = 0; i < 200; ++i) e.Step();
    EXPECT_EQ(frames, std::vector<std::uint64_t>{c.frame});
  }
}

TEST_F(TimeUtilTest, RepeatingCallsKeepTimeAcrossScenesUntilCancelled) {
  std::vector<double> at;
  // The calls are due at 0, 1, 2 and 3 s after scheduling. The first can only come at 1/64 s, but
  // the second comes at 1 s and not at 1 + 1/64, so lateness does not add up. Multiples of 1/64
  // are exact in a double, which allows the plain comparison.
  const auto cancel = TimeUtil::InvokeRepeatingRealtime([&] { at.push_back(Time().realTimeSinceStart); }, 0, 1);
  RunFrames(64 * 2);
  engine.LoadScene("b");
  RunFrames(64 + 10);
  EXPECT_EQ(at, (std::vector<double>{1.0 / 64, 1, 2, 3}))
      << "the first in the next frame, then once a second from the scheduling time, through a scene load";
  cancel();
  // Calling a cancel twice is allowed; the second call has no effect.
  cancel();
  RunFrames(64 * 2);
  EXPECT_EQ(at.size(), 4u) << "cancelled";

  // A cancel kept past the runner's end (or the engine's) does nothing.
  int calls = 0;
  const auto late = TimeUtil::InvokeRepeatingRealtime([&] { ++calls; }, 0.5f, 0.5f);
  const auto other = TimeUtil::InvokeRepeatingRealtime([&] { ++calls; }, 0.5f, 0.5f);
  // Both cancels outlive this runner. One is called before a new runner is asked for and the other
  // after, when it could hit the wrong registration.
  Destroy(&TimeUtil::runner().object());
  RunFrames(64);
  EXPECT_EQ(calls, 0) << "the calls end with their runner";
  late();
  const auto fresh = TimeUtil::InvokeRepeatingRealtime([&] { ++calls; }, 0.5f, 0.5f);
  other();
  RunFrames(64);
  EXPECT_EQ(calls, 2) << "a stale cancel does not stop a new runner's call";
  fresh();
}

TEST(TimeUtilClockTest, RealTimeCallsAreNotHeldBackByTheGameClock) {
  // Frames of half a second: game time is clamped to 0.1 s per frame, real time is not.
  auto source = std::make_unique<testkit::ScriptedClock>();
  testkit::ScriptedClock* manual = source.get();
  Backends backends;
  backends.clock = std::move(source);
  Engine engine(EngineConfig{}, std::move(backends));
  std::optional<FrameTime> calledAt;
  TimeUtil::InvokeRealtime([&] { calledAt = Time(); }, 1.0f);
  // Stops at the first call, so calledAt holds that frame. Four steps add at most 0.4 s of game
  // time, so a callback waiting on game time would not be reached and the assertion below would
  // fail.
  for (int i = 0; i < 4 && !calledAt; ++i) {
    engine.Step();
    manual->Advance(0.5);
  }
  ASSERT_TRUE(calledAt);
  EXPECT_GE(calledAt->realTimeSinceStart, 1.0);
  // Frames lie 0.5 s apart, so the first one at or past 1.0 s must come before 1.5 s.
  EXPECT_LT(calledAt->realTimeSinceStart, 1.5);
  EXPECT_LT(calledAt->gameTime, 0.5);
}

}  // namespace
