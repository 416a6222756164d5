/*
 * Turns times into text and back, and measures elapsed time from what the preference store holds.
 * Starts are written through FormatTime and read through StoredStart, which hands the text to
 * ParseTime and gives epoch seconds or nothing. No start is cached here, so each query reads the
 * store again. A start that cannot be read is handled like a timer that was never started.
 */
#include "frame/PersistentTimers.hpp"

#include <algorithm>
#include <limits>

#include "frame/PrefText.hpp"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// The text form has four year digits.
constexpr std::int64_t kFirstSecond = -62135596800;  // 0001-01-01T00:00:00Z
constexpr std::int64_t kLastSecond = 253402300799;   // 9999-12-31T23:59:59Z

// Writes exactly `width` digits, filled from the right with leading zeros: 7 in width 2 gives
// "07". Needs a value of 0 or more and a width of at most 8, the buffer's size; higher digits that
// do not fit are dropped.
void AppendDigits(std::string& out, int value, int width) {
  char buf[8];
  for (int i = width - 1; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buf, static_cast<std::size_t>(width));
}

// Does no bounds check: ParseTime has tested the length first. Only digits pass, so a sign or a
// blank gives none.
std::optional<int> ReadDigits(std::string_view text, std::size_t at, std::size_t width) {
  int value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kLengths[m - 1];
}

}  // namespace

std::string PersistentTimers::FormatTime(const plat::CivilTime& utc) {
  // Normalised through the epoch, so out-of-range fields roll over instead of being written as is.
  const std::int64_t s = std::clamp(plat::EpochSecondsFromCivil(utc), kFirstSecond, kLastSecond);
  const plat::CivilTime t = plat::CivilFromEpochSeconds(s);
  std::string out;
  out.reserve(20);
  AppendDigits(out, t.year, 4);
  out += '-';
  AppendDigits(out, t.month, 2);
  out += '-';
  AppendDigits(out, t.day, 2);
  out += 'T';
  AppendDigits(out, t.hour, 2);
  out += ':';
  AppendDigits(out, t.minute, 2);
  out += ':';
  AppendDigits(out, t.second, 2);
  out += 'Z';
  return out;
}

std::optional<plat::CivilTime> PersistentTimers::ParseTime(std::string_view text) {
  // yyyy-MM-ddTHH:mm:ssZ
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text[19] != 'Z')
    return std::nullopt;
  const auto year = ReadDigits(text, 0, 4), month = ReadDigits(text, 5, 2), day = ReadDigits(text, 8, 2);
  const auto hour = ReadDigits(text, 11, 2), minute = ReadDigits(text, 14, 2), second = ReadDigits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // The month is tested before DaysInMonth uses it as a table index, so the order matters.
  // 2023-02-29 is refused, 2024-02-29 passes.
  if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 ||
      *minute > 59 || *second > 59)
    return std::nullopt;
  return plat::CivilTime{*year, *month, *day, *hour, *minute, *second};
}

std::string PersistentTimers::NowText() { return FormatTime(plat::WallClock().UtcNow()); }

std::optional<std::int64_t> PersistentTimers::StoredStart(const std::string& id) {
  const PrefText::Reading stored = PrefText::Read(id);
  if (stored.state == PrefText::State::Absent) return std::nullopt;
  if (stored.state == PrefText::State::Text) {
    // Empty text means no timer and gives no warning, unlike text that does not parse.
    if (stored.text.empty()) return std::nullopt;
    if (const auto t = ParseTime(stored.text)) return plat::EpochSecondsFromCivil(*t);
  }
  PrefText::WarnForeign(id, stored,
                        "Timer \"" + id + "\" holds a start time that cannot be read; it counts as not started");
  return std::nullopt;
}

void PersistentTimers::StartTimer(const std::string& id, bool overwrite, const plat::CivilTime& time) {
  // Unreadable text counts as no timer, so it is replaced even without `overwrite`.
  if (overwrite || !StoredStart(id)) plat::PlayerPrefs::SetString(id, FormatTime(time));
}

void PersistentTimers::startCounter(const std::string& id, bool overwrite) {
  StartTimer(id, overwrite, plat::WallClock().UtcNow());
}

void PersistentTimers::startCounter(const std::string& id, const plat::CivilTime& startAtTime, bool overwrite) {
  StartTimer(id, overwrite, startAtTime);
}

void PersistentTimers::resetCounter(const std::string& id) { startCounter(id, true); }

int PersistentTimers::getPassedSeconds(const std::string& id, bool /*utcTime*/) {
  // Both sides go through the text form, so the count is in whole seconds of the stored precision.
  const std::string nowText = NowText();
  // The dereference relies on FormatTime keeping the year within 1 to 9999, so ParseTime accepts
  // its output.
  const std::int64_t now = plat::EpochSecondsFromCivil(*ParseTime(nowText));
  std::optional<std::int64_t> start = StoredStart(id);
  if (!start) {
    // Stores the very text `now` came from, so the first answer is exactly 0.
    plat::PlayerPrefs::SetString(id, nowText);
    start = now;
  }
  const std::int64_t passed = now - *start;
  // Clamped in 64 bits before narrowing: 3000000000 seconds answers 2147483647.
  return static_cast<int>(
      std::clamp<std::int64_t>(passed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool PersistentTimers::TimerExists(const std::string& id) { return StoredStart(id).has_value(); }
