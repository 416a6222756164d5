/*
 * Checks conversion between epoch seconds and civil dates, and the fake and system clocks built on
 * it. The calendar tests compare both directions of the conversion against fixed instants, a
 * day-by-day count and out-of-range fields. The clock tests then use those conversions to set up
 * times and to state expected results. Two tests change process-wide state, the TZ variable and
 * the installed clock, and put it back before they end so that later tests are unaffected.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/core/WallClock.h"

namespace plat {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CivilTime and outside the unnamed one. Failed comparisons and PrintToString then show readable
// dates, without zero padding.
void PrintTo(const CivilTime& t, std::ostream* os) {
  *os << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute << ":" << t.second;
}

namespace {

TEST(WallClockTest, CivilConversionAroundLeapYearsAndTheEpoch) {
  struct Case {
    std::int64_t epoch;
    CivilTime civil;
  };
  // Rows come mostly in pairs one second apart across a boundary. For example, 951782400 / 86400
  // is exactly 11016 days: 10957 up to 2000-01-01, then 31 + 28, which lands on 29 February at
  // midnight.
  const Case cases[] = {
      {0, {1970, 1, 1, 0, 0, 0}},
      {-1, {1969, 12, 31, 23, 59, 59}},
      {951782399, {2000, 2, 28, 23, 59, 59}},
      {951782400, {2000, 2, 29, 0, 0, 0}},  // divisible by 400: leap
      {951868800, {2000, 3, 1, 0, 0, 0}},
      {-2203891201, {1900, 2, 28, 23, 59, 59}},  // divisible by 100 only: not leap
      {-2203891200, {1900, 3, 1, 0, 0, 0}},
      {4107542399, {2100, 2, 28, 23, 59, 59}},
      {4107542400, {2100, 3, 1, 0, 0, 0}},
      {-11670912001, {1600, 2, 29, 23, 59, 59}},
      {1709210096, {2024, 2, 29, 12, 34, 56}},
      {1735689599, {2024, 12, 31, 23, 59, 59}},
      {-62135596800, {1, 1, 1, 0, 0, 0}},
      {253402300799, {9999, 12, 31, 23, 59, 59}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.epoch);
    EXPECT_EQ(CivilFromEpochSeconds(c.epoch), c.civil);
    EXPECT_EQ(EpochSecondsFromCivil(c.civil), c.epoch);
  }
}

TEST(WallClockTest, ConsecutiveDaysFollowTheCalendar) {
  // An independent day counter with the month-length rule, walked across four centuries and the epoch.
  auto daysIn = [](int y, int m) {
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kLengths[m - 1];
  };
  CivilTime expected{1599, 12, 25, 12, 0, 0};
  std::int64_t noon = EpochSecondsFromCivil(expected);
  // Steps of 86400 seconds keep the time at 12:00:00, so only the date may change. 300000 days is
  // about 821 years, which ends in 2421.
  for (int n = 0; n < 300000; ++n, noon += 86400) {
    const CivilTime got = CivilFromEpochSeconds(noon);
    if (got != expected) {
      ADD_FAILURE() << "day " << n << " at epoch " << noon << ": " << testing::PrintToString(got) << " instead of "
                    << testing::PrintToString(expected);
      // Stops at the first wrong day, since one calendar slip could otherwise report a failure for
      // each day that follows.
      return;
    }
    ASSERT_EQ(EpochSecondsFromCivil(got), noon);
    if (++expected.day > daysIn(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
  EXPECT_GT(expected.year, 2400);
}

TEST(WallClockTest, CivilFieldsOutOfRangeRollOver) {
  struct Case {
    CivilTime given;
    CivilTime means;
  };
  const Case cases[] = {
      {{2023, 13, 1, 0, 0, 0}, {2024, 1, 1, 0, 0, 0}},     {{2024, 0, 15, 0, 0, 0}, {2023, 12, 15, 0, 0, 0}},
      {{2024, 2, 30, 0, 0, 0}, {2024, 3, 1, 0, 0, 0}},     {{2024, 1, 1, -1, 0, 0}, {2023, 12, 31, 23, 0, 0}},
      {{2024, 12, 31, 23, 59, 60}, {2025, 1, 1, 0, 0, 0}},
  };
  // Checked through a round trip: month 0 becomes December of the year before, and second 60 on 31
  // December carries through every field into the next year.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.given));
    EXPECT_EQ(CivilFromEpochSeconds(EpochSecondsFromCivil(c.given)), c.means);
  }
}

TEST(WallClockTest, LocalTicksAndLocalTimeOfKnownInstants) {
  struct Case {
    const char* name;
    CivilTime utc;
    int offset;
    std::int64_t localTicks;
    CivilTime local;
  };
  // A tick is 100 ns, so one hour is 3600 * 10000000 = 36000000000 ticks. Ticks count from
  // 0001-01-01, which is why the last row expects 0.
  const Case cases[] = {
      {"epoch", {1970, 1, 1, 0, 0, 0}, 0, 621355968000000000, {1970, 1, 1, 0, 0, 0}},
      {"y2k", {2000, 1, 1, 0, 0, 0}, 0, 630822816000000000, {2000, 1, 1, 0, 0, 0}},
      {"y2k east", {2000, 1, 1, 0, 0, 0}, 3600, 630822816000000000 + 36000000000, {2000, 1, 1, 1, 0, 0}},
      {"y2k west", {2000, 1, 1, 0, 0, 0}, -5 * 3600, 630822816000000000 - 180000000000, {1999, 12, 31, 19, 0, 0}},
      {"leap day into March", {2024, 2, 29, 23, 30, 0}, 3600, 638448498000000000, {2024, 3, 1, 0, 30, 0}},
      {"first instant", {1, 1, 1, 0, 0, 0}, 0, 0, {1, 1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWallClock clock;
    clock.SetUtc(c.utc);
    clock.SetOffsetSeconds(c.offset);
    EXPECT_EQ(clock.UtcNow(), c.utc);
    EXPECT_EQ(clock.LocalNow(), c.local);
    EXPECT_EQ(clock.LocalTicks(), c.localTicks);
    EXPECT_EQ(clock.UtcOffsetSeconds(), c.offset);
  }
}

TEST(WallClockTest, FakeClockAdvancesBySubSecondSteps) {
  // 0.5 is exact in binary, so two half steps make a whole second without rounding error; the
  // first alone adds 5000000 ticks.
  FakeWallClock clock(1000, 0);
  clock.Advance(0.5);
  EXPECT_EQ(clock.UtcEpochSeconds(), 1000);
  EXPECT_EQ(clock.LocalTicks(), kTicksAtUnixEpoch + 1000 * kTicksPerSecond + 5000000);
  clock.Advance(0.5);
  EXPECT_EQ(clock.UtcEpochSeconds(), 1001);
  // Before the epoch the whole second is the one that has begun (floor), as for the civil fields.
  clock.SetUtcEpochTicks(-1);
  // One tick before the epoch tells floor from truncation, which would give 0.
  EXPECT_EQ(clock.UtcEpochSeconds(), -1);
  EXPECT_EQ(clock.UtcNow(), (CivilTime{1969, 12, 31, 23, 59, 59}));
}

// Sets TZ for the whole process during its lifetime and restores the former state on destruction.
class ScopedTz {
 public:
  explicit ScopedTz(const char* tz) {
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTz() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  // Empty means TZ was not set, which differs from being set to an empty string.
  std::optional<std::string> old_;
};

TEST(WallClockTest, SystemClockFollowsTheOsTimeZone) {
  struct Case {
    const char* tz;
    CivilTime utc;
    int offset;
  };
  // POSIX zone rules, so no zone database is needed.
  const Case cases[] = {
      {"UTC0", {2021, 7, 15, 12, 0, 0}, 0},
      {"EST5EDT,M3.2.0,M11.1.0", {2021, 1, 15, 12, 0, 0}, -5 * 3600},
      {"EST5EDT,M3.2.0,M11.1.0", {2021, 7, 15, 12, 0, 0}, -4 * 3600},
      {"EST5EDT,M3.2.0,M11.1.0", {2021, 3, 14, 6, 59, 59}, -5 * 3600},  // one second before the switch
      {"EST5EDT,M3.2.0,M11.1.0", {2021, 3, 14, 7, 0, 0}, -4 * 3600},
      {"<+0530>-5:30", {2021, 7, 15, 12, 0, 0}, 5 * 3600 + 1800},
  };
  // One clock serves all the zones, so an offset cached from an earlier row would fail here.
  SystemWallClock clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + testing::PrintToString(c.utc));
    // POSIX offsets count west as positive, so -5:30 means 19800 seconds east. M3.2.0 is the
    // second Sunday of March, 14 March 2021, and the switch at 02:00 EST is 07:00 UTC.
    ScopedTz zone(c.tz);
    EXPECT_EQ(clock.OffsetAt(EpochSecondsFromCivil(c.utc)), c.offset);
  }
  ScopedTz zone("<+0530>-5:30");
  EXPECT_EQ(clock.UtcOffsetSeconds(), 19800);
  // Bracketing the reading between two system readings avoids failing when a second ticks over.
  const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
  const std::int64_t now = clock.UtcEpochSeconds();
  const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
}

TEST(WallClockTest, ProcessClockCanBeReplacedAndRestored) {
  auto fake = std::make_unique<FakeWallClock>(951782400, 7200);
  // Taken before the move so the test can still steer the fake; not to be used once the clock is
  // replaced again.
  FakeWallClock& f = *fake;
  SetWallClock(std::move(fake));
  EXPECT_EQ(WallClock().UtcEpochSeconds(), 951782400);
  f.Advance(3600);
  // 00:00 UTC plus the 3600 seconds advanced and the 7200 offset gives 03:00.
  EXPECT_EQ(WallClock().LocalNow(), (CivilTime{2000, 2, 29, 3, 0, 0}));
  SetWallClock(nullptr);
  EXPECT_NE(dynamic_cast<SystemWallClock*>(&WallClock()), nullptr);
}

}  // namespace
}  // namespace plat
