#pragma once
// Wall-clock timers that survive restarts: a timer is its start time, stored as text under its id
// (the id is the key, unprefixed). The text is ISO 8601 UTC to whole seconds,
// "2026-12-23T05:31:13Z": it names the instant, so it reads back to the same second whatever the
// device's language, region or time zone, now or after they change.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/WallClock.h"

class PersistentTimers {
 public:
  // Starts the timer now (UTC), or at the given UTC time; without `overwrite` a running timer
  // keeps its start.
  static void startCounter(const std::string& id, bool overwrite);
  static void startCounter(const std::string& id, const plat::CivilTime& startAtTime, bool overwrite);
  static void StartTimer(const std::string& id, bool overwrite, const plat::CivilTime& time);
  static void resetCounter(const std::string& id);
  // Whole seconds since the start, negative when it lies in the future; a timer that does not
  // exist starts now and answers 0. The count is the real time between the two instants, so it
  // is the same for `utcTime` true and false and does not jump when the zone's offset changes.
  static int getPassedSeconds(const std::string& id, bool utcTime);
  static bool TimerExists(const std::string& id);

  // The stored text form and its strict reader (only that exact form, fields in range).
  static std::string FormatTime(const plat::CivilTime& utc);
  static std::optional<plat::CivilTime> ParseTime(std::string_view text);

 private:
  // The stored start in epoch seconds; none when the timer is absent or empty, or (reported once)
  // when its text cannot be read.
  static std::optional<std::int64_t> StoredStart(const std::string& id);
  static std::string NowText();
};
