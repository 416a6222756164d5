#pragma once
// Text helpers of the studio's utility module. Case mapping and character classes are ASCII
// (invariant), so results never depend on the device's language. Texts are UTF-8; lengths and cuts
// count characters, never split one.
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen::Utils {

class StringUtils {
 public:
  // Rounded half away from zero to a whole number, grouped by threes with the region's separator:
  // 12345.4 -> "12,345" with an English format.
  static std::string FormatAsCoins(float value);
  // Empty stays empty; otherwise lower-cased and everything but digits and "." removed.
  static std::string MakeNumericSafe(std::string_view target);
  // Lower-cased, only a-z and 0-9 kept.
  static std::string MakeAlphaNumeric(std::string_view target);
  // Lower-cased, only a-z, 0-9 and "_" kept.
  static std::string MakeGameCenterSafe(std::string_view target);
  // Lower-cased; a leading run of digits and "_" removed; every run of other characters than
  // a-z, "_" and 0-9 replaced by one "_".
  static std::string GetServerValidatedString(std::string_view s);
  // 1 to 64 characters of a-z, 0-9 and "_", the first a letter. A trailing line break is not valid.
  static bool IsValidServerIdFormat(std::string_view s);
  // "{m}m {s}s {ms}ms" from the minutes, seconds and milliseconds parts of the time span (whole
  // hours are not shown); the time is rounded to the nearest millisecond.
  static std::string FormatTimeAsString(float time);
  // `searchPattern` split at ","; true when any piece occurs in `haystack`, ignoring ASCII case.
  // An empty piece occurs in every text.
  static bool DoesStringContainOneOfManyIgnoreCase(std::string_view haystack, std::string_view searchPattern);
  // When longer than `maxL` characters: the first `maxL` characters, then `end`.
  static std::string Shorten(std::string_view target, int maxL, std::string_view end);
  // All non-digits removed, then read as an int; 0 when nothing is left or it does not fit.
  static int GetIntFromString(std::string_view input);
  // "#,##0" with the region's group separator.
  static std::string FormatInt(int target);
  // The part after the last "/".
  static std::string GetFileName(std::string_view target);
  static std::string ReplaceUnderscoreWithDashes(std::string_view target);
  // The first character upper-cased (ASCII and Latin-1 letters), the rest unchanged.
  static std::string UpppercaseFirst(std::string_view s);
  // The ordinal suffix: "st", "nd", "rd" or "th"; "0" below 1.
  static std::string GetOrdinal(int num);

  // The group separator of the device's number format, read once and defensively (the OS locale
  // may be missing or unreadable): "," when it cannot be read or the region does not group.
  static std::string GroupSeparator();
  // Pins the separator (tests, or a language setting); none goes back to the device's.
  static void OverrideGroupSeparator(std::optional<std::string> separator);

 private:
  static std::string Grouped(std::string_view digits);
};

}  // namespace Quillfen::Utils
