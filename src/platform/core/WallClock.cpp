/*
 * Converts between UTC instants and calendar fields by integer day arithmetic, and builds the
 * clock readings on UtcEpochTicks and OffsetAt. Local time is the UTC instant plus its offset,
 * split into fields as if it were UTC. The system clock finds that offset by running the C
 * library's local fields back through the same conversion. One shared clock, replaceable through
 * SetWallClock, serves callers of WallClock.
 */
#include "platform/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace plat {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Division in C++ truncates toward zero, which would put instants before 1970 on the wrong day.
// Second -1 must give day -1 with 86399 seconds left, that is 1969-12-31 23:59:59.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's era arithmetic: exact for
// every year, no tables, no loops).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end of the year and shifts no later
  // month.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;                                    // [0, 399]
  // The fraction gives the days before each month, March being 0: 0, 31, 61 and so on.
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
  // An era of 400 years has 146097 days. 1970-01-01 comes to 4 eras plus 135080 days, 719468 in
  // all, so the subtraction makes it day 0.
  return era * 146097 + doe - 719468;
}

CivilTime CivilFromDays(std::int64_t z, int secondsOfDay) {
  z += 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. On the era's last day, 146096, the terms leave
  // 145999 and so year 399; without the last one it would be 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the month formula of DaysFromCivil: day 30 still gives 0 (March), day 31 gives 1
  // (April).
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return {static_cast<int>(y), m, d, secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60};
}

}  // namespace

CivilTime CivilFromEpochSeconds(std::int64_t epochSeconds) {
  const std::int64_t days = FloorDiv(epochSeconds, kSecondsPerDay);
  return CivilFromDays(days, static_cast<int>(epochSeconds - days * kSecondsPerDay));
}

std::int64_t EpochSecondsFromCivil(const CivilTime& t) {
  // Months outside 1..12 roll into neighbouring years; days, hours, minutes and seconds outside
  // their ranges roll over linearly, so "day + 1" style arithmetic works at month ends.
  const std::int64_t monthIndex = static_cast<std::int64_t>(t.month) - 1;
  // Month 0 has index -1, which floors to the previous year and leaves month 12.
  const std::int64_t year = t.year + FloorDiv(monthIndex, 12);
  const int month = static_cast<int>(monthIndex - FloorDiv(monthIndex, 12) * 12) + 1;
  // Only the first of the month goes through the calendar; the day is added afterwards, so April
  // 31 becomes May 1.
  return DaysFromCivil(year, month, 1) * kSecondsPerDay + (static_cast<std::int64_t>(t.day) - 1) * kSecondsPerDay +
         static_cast<std::int64_t>(t.hour) * 3600 + static_cast<std::int64_t>(t.minute) * 60 + t.second;
}

std::int64_t IWallClock::UtcEpochSeconds() const { return FloorDiv(UtcEpochTicks(), kTicksPerSecond); }

CivilTime IWallClock::UtcNow() const { return CivilFromEpochSeconds(UtcEpochSeconds()); }

CivilTime IWallClock::LocalNow() const {
  // The clock is read once, so the offset belongs to the very second being shown.
  const std::int64_t s = UtcEpochSeconds();
  return CivilFromEpochSeconds(s + OffsetAt(s));
}

std::int64_t IWallClock::LocalTicks() const {
  const std::int64_t ticks = UtcEpochTicks();
  const std::int64_t offset = OffsetAt(FloorDiv(ticks, kTicksPerSecond));
  return kTicksAtUnixEpoch + ticks + offset * kTicksPerSecond;
}

int IWallClock::UtcOffsetSeconds() const { return OffsetAt(UtcEpochSeconds()); }

std::int64_t SystemWallClock::UtcEpochTicks() const {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  // Rounds down, in line with FloorDiv, also before 1970.
  return std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::OffsetAt(std::int64_t epochSeconds) const {
  const std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm local{};
#ifdef _WIN32
  // On failure the offset is 0 and local time equals UTC.
  if (localtime_s(&local, &t) != 0) return 0;
#else
  tzset();  // localtime_r need not notice a changed zone by itself
  if (localtime_r(&t, &local) == nullptr) return 0;
#endif
  // The offset is the difference between the local civil reading and the instant; this needs no
  // tm_gmtoff, which not every C library has.
  const CivilTime civil{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour,        local.tm_min,     local.tm_sec};
  // An hour ahead of UTC, instant 0 reads 01:00, which converts to 3600.
  return static_cast<int>(EpochSecondsFromCivil(civil) - epochSeconds);
}

void FakeWallClock::Advance(double seconds) {
  // Each call rounds to the nearest tick, so steps under half a tick add nothing.
  ticks_ += static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

namespace {
std::unique_ptr<IWallClock>& CurrentClock() {
  static std::unique_ptr<IWallClock> clock = std::make_unique<SystemWallClock>();
  return clock;
}
}  // namespace

IWallClock& WallClock() { return *CurrentClock(); }

// Null brings back the system clock. The previous clock is destroyed, so references obtained
// earlier from WallClock must not be used afterwards.
void SetWallClock(std::unique_ptr<IWallClock> clock) {
  CurrentClock() = clock ? std::move(clock) : std::make_unique<SystemWallClock>();
}

}  // namespace plat
