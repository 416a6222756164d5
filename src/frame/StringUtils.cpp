/*
 * Formats numbers, times and ordinals for display, and cleans, tests or cuts text. The filters
 * share one lower-casing pass that differs only in which characters it keeps, and the number
 * formatters both go through Grouped, which asks GroupSeparator for its separator. That separator
 * is the only state here: a pinned value if there is one, otherwise the device's, read once.
 */
#include "frame/StringUtils.hpp"

#include <charconv>
#include <cmath>
#include <locale>

#include "platform/core/Utf8.h"

namespace Quillfen::Utils {
namespace {

// Bytes of multi-byte UTF-8 characters lie outside A-Z, so they pass through unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

std::string LowerCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

// The test sees the lowered character, so a predicate need not allow capitals. It works byte by
// byte; predicates that accept only ASCII therefore drop a multi-byte character whole.
template <class Keep>
std::string LowerKeeping(std::string_view s, Keep keep) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (keep(Lower(c))) out += Lower(c);
  return out;
}

std::string DeviceGroupSeparator() {
  // The wide facet gives the separator as one character even where it is not ASCII (a narrow
  // no-break space in French); the narrow facet would hand back its first byte only.
  try {
    const std::locale device("");
    const auto& numbers = std::use_facet<std::numpunct<wchar_t>>(device);
    const std::string grouping = numbers.grouping();
    const wchar_t sep = numbers.thousands_sep();
    // The first grouping value is the size of the rightmost group; an empty list or a value of
    // zero or less means the region does not group. Only the separator is taken from the locale,
    // since Grouped cuts by threes regardless.
    if (grouping.empty() || grouping[0] <= 0 || sep == 0) return ",";
    std::string out;
    plat::Utf8::Append(out, static_cast<char32_t>(sep));
    return out;
  } catch (...) {
    return ",";
  }
}

std::optional<std::string>& PinnedSeparator() {
  static std::optional<std::string> pinned;
  return pinned;
}

}  // namespace

std::string StringUtils::GroupSeparator() {
  // The pin is looked up on each call, so an override shows in the next formatted number, and
  // clearing it returns to the cached device value.
  if (PinnedSeparator()) return *PinnedSeparator();
  static const std::string device = DeviceGroupSeparator();
  return device;
}

void StringUtils::OverrideGroupSeparator(std::optional<std::string> separator) {
  PinnedSeparator() = std::move(separator);
}

// Expects bare digits without a sign. A separator goes before each digit that has a multiple of
// three digits left, itself included: "1234567" has 7 digits, so the cuts fall at i = 1 and i = 4,
// giving "1,234,567".
std::string StringUtils::Grouped(std::string_view digits) {
  const std::string sep = GroupSeparator();
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return out;
}

std::string StringUtils::FormatAsCoins(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Rounding happens in double and the sign is put back by hand: -2.5 becomes -3, its digits are
  // written as "3", and the result is "-3".
  const double rounded = std::round(static_cast<double>(value));  // half away from zero
  if (rounded == 0) return "0";                                   // never "-0"
  // Fixed notation writes every digit; the largest float, about 3.4e38, needs 39.
  char buf[400];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(rounded), std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return (rounded < 0 ? "-" : "") + Grouped(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

std::string StringUtils::FormatInt(int target) {
  const std::string digits = std::to_string(target);
  // The sign is cut from the text instead of negating the number, because the smallest int has no
  // positive counterpart: it gives "-2,147,483,648".
  if (target < 0) return "-" + Grouped(std::string_view(digits).substr(1));
  return Grouped(digits);
}

std::string StringUtils::MakeNumericSafe(std::string_view target) {
  if (target.empty()) return {};
  return LowerKeeping(target, [](char c) { return IsDigit(c) || c == '.'; });
}

std::string StringUtils::MakeAlphaNumeric(std::string_view target) {
  return LowerKeeping(target, [](char c) { return IsDigit(c) || IsLowerLetter(c); });
}

std::string StringUtils::MakeGameCenterSafe(std::string_view target) {
  return LowerKeeping(target, [](char c) { return IsDigit(c) || IsLowerLetter(c) || c == '_'; });
}

std::string StringUtils::GetServerValidatedString(std::string_view s) {
  const std::string lower = LowerCopy(s);
  std::size_t start = 0;
  while (start < lower.size() && (IsDigit(lower[start]) || lower[start] == '_')) ++start;
  std::string out;
  // Marks that the current run of other characters already has its "_". "12_Ab c--D" loses "12_"
  // and becomes "ab_c_d". A literal "_" ends a run, so "a _b" gives "a__b".
  bool inRun = false;
  for (std::size_t i = start; i < lower.size(); ++i) {
    const char c = lower[i];
    if (IsDigit(c) || IsLowerLetter(c) || c == '_') {
      out += c;
      inRun = false;
    } else if (!inRun) {
      out += '_';
      inRun = true;
    }
  }
  return out;
}

bool StringUtils::IsValidServerIdFormat(std::string_view s) {
  if (s.empty() || s.size() > 64 || !IsLowerLetter(s.front())) return false;
  for (char c : s)
    if (!IsDigit(c) && !IsLowerLetter(c) && c != '_') return false;
  return true;
}

std::string StringUtils::FormatTimeAsString(float time) {
  if (!std::isfinite(time)) return "0m 0s 0ms";
  // Whole milliseconds, rounded half away from zero; the parts keep the sign of the span.
  const double ms = std::trunc(static_cast<double>(time) * 1000.0 + (time >= 0 ? 0.5 : -0.5));
  // Each part is cut to a whole number and then wrapped by the next larger unit: 3725.5 s is
  // 3725500 ms, or 62 whole minutes, which wrap to 2, giving "2m 5s 500ms". With a negative time,
  // -1.5 s gives "0m -1s -500ms".
  const auto minutes = static_cast<long long>(std::fmod(std::trunc(ms / 60000.0), 60.0));
  const auto seconds = static_cast<long long>(std::fmod(std::trunc(ms / 1000.0), 60.0));
  const auto millis = static_cast<long long>(std::fmod(ms, 1000.0));
  return std::to_string(minutes) + "m " + std::to_string(seconds) + "s " + std::to_string(millis) + "ms";
}

bool StringUtils::DoesStringContainOneOfManyIgnoreCase(std::string_view haystack, std::string_view searchPattern) {
  const std::string lowerHaystack = LowerCopy(haystack);
  std::string_view rest = searchPattern;
  while (true) {
    const std::size_t cut = rest.find(',');
    // Pieces are not trimmed: "red, blue" looks for "red" and " blue". An empty pattern is one
    // empty piece and so returns true.
    if (lowerHaystack.find(LowerCopy(rest.substr(0, cut))) != std::string::npos) return true;
    if (cut == std::string_view::npos) return false;
    rest.remove_prefix(cut + 1);
  }
}

std::string StringUtils::Shorten(std::string_view target, int maxL, std::string_view end) {
  // A negative limit counts as 0. The ending comes on top of the limit: "abcdef" with 3 and "..."
  // gives "abc...", six characters.
  const std::size_t max = maxL < 0 ? 0 : static_cast<std::size_t>(maxL);
  if (plat::Utf8::CountChars(target) <= max) return std::string(target);
  return std::string(plat::Utf8::FirstChars(target, max)) + std::string(end);
}

// A minus sign is dropped with the other non-digits, so "-12a3" reads as 123.
int StringUtils::GetIntFromString(std::string_view input) {
  std::string digits;
  for (char c : input)
    if (IsDigit(c)) digits += c;
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return 0;
  return value;
}

// Without a "/" the whole text is returned; a text ending in "/" gives an empty name.
std::string StringUtils::GetFileName(std::string_view target) {
  const std::size_t slash = target.rfind('/');
  return std::string(slash == std::string_view::npos ? target : target.substr(slash + 1));
}

std::string StringUtils::ReplaceUnderscoreWithDashes(std::string_view target) {
  std::string out(target);
  for (char& c : out)
    if (c == '_') c = '-';
  return out;
}

std::string StringUtils::UpppercaseFirst(std::string_view s) {
  if (s.empty()) return {};
  const std::size_t length = plat::Utf8::CharLength(s, 0);
  char32_t cp = plat::Utf8::Decode(s, 0);
  if (cp == 0xFFFD) return std::string(s);  // not a character we could change
  // The Latin-1 range leaves out 0xF7, the division sign, which has no upper case. ÿ has its
  // capital outside Latin-1 and is mapped by itself.
  if (cp >= U'a' && cp <= U'z')
    cp -= 0x20;
  else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
    cp -= 0x20;  // Latin-1: à..þ -> À..Þ
  else if (cp == 0xFF)
    cp = 0x178;  // ÿ -> Ÿ
  std::string out;
  plat::Utf8::Append(out, cp);
  out.append(s.substr(length));
  return out;
}

std::string StringUtils::GetOrdinal(int num) {
  if (num < 1) return "0";
  // The teens are tested on the last two digits first: 112 gives "th", although its last digit
  // alone would give "nd". 22 passes through and gives "nd".
  switch (num % 100) {
    case 11:
    case 12:
    case 13:
      return "th";
    default:
      break;
  }
  switch (num % 10) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

}  // namespace Quillfen::Utils
