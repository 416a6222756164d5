#pragma once
// The wall clock: calendar time for daily rewards, notifications, seeds and file stamps. Behind an
// interface so tests can script the instant and the time zone; game code never reads the OS clock.
#include <cstdint>
#include <memory>

namespace plat {

// A civil (calendar) instant to whole seconds: proleptic Gregorian, month and day from 1.
struct CivilTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  constexpr bool operator==(const CivilTime&) const = default;
};

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;                 // 100-ns ticks
inline constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;  // 0001-01-01 -> 1970-01-01

// Exact conversions for any instant (negative epoch seconds included), no time zone involved.
CivilTime CivilFromEpochSeconds(std::int64_t epochSeconds);
std::int64_t EpochSecondsFromCivil(const CivilTime& t);

class IWallClock {
 public:
  virtual ~IWallClock() = default;

  // The primitives: now in 100-ns ticks since 1970-01-01 UTC (floor), and the zone's offset from
  // UTC (local = UTC + offset) at a given instant, so a reading and its offset always agree.
  virtual std::int64_t UtcEpochTicks() const = 0;
  virtual int OffsetAt(std::int64_t epochSeconds) const = 0;

  std::int64_t UtcEpochSeconds() const;
  CivilTime UtcNow() const;
  CivilTime LocalNow() const;
  // 100-ns ticks since 0001-01-01 00:00 local time.
  std::int64_t LocalTicks() const;
  int UtcOffsetSeconds() const;
};

// The OS clock and the OS time zone (TZ or the system zone, re-read on every call).
class SystemWallClock final : public IWallClock {
 public:
  std::int64_t UtcEpochTicks() const override;
  int OffsetAt(std::int64_t epochSeconds) const override;
};

// A scripted clock: an instant and one fixed offset, both set or advanced by the test.
class FakeWallClock final : public IWallClock {
 public:
  explicit FakeWallClock(std::int64_t utcEpochSeconds = 0, int offsetSeconds = 0)
      : ticks_(utcEpochSeconds * kTicksPerSecond), offset_(offsetSeconds) {}

  std::int64_t UtcEpochTicks() const override { return ticks_; }
  int OffsetAt(std::int64_t) const override { return offset_; }

  void SetUtcEpochSeconds(std::int64_t s) { ticks_ = s * kTicksPerSecond; }
  void SetUtc(const CivilTime& t) { SetUtcEpochSeconds(EpochSecondsFromCivil(t)); }
  void SetUtcEpochTicks(std::int64_t ticks) { ticks_ = ticks; }
  void SetOffsetSeconds(int offset) { offset_ = offset; }
  // Moves the instant by `seconds` (may be fractional or negative); the engine can call this
  // with each frame's game time to make the clock follow the game.
  void Advance(double seconds);

 private:
  std::int64_t ticks_;
  int offset_;
};

// The process-wide wall clock (a SystemWallClock until replaced). Null restores the system clock.
IWallClock& WallClock();
void SetWallClock(std::unique_ptr<IWallClock> clock);

}  // namespace plat
