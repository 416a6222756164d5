/*
 * Reads stored text as numbers or a yes/no. The number readers clean the text first, then accept
 * it only if the parser uses all of it.
 */
#include "services/cloudprefs/TypeConversion.hpp"

#include <charconv>
#include <cmath>

#include "frame/StringUtils.hpp"

namespace Quillfen::CloudPlayerPrefs {

std::string TypeConversion::KeepNumbers(std::string_view text) {
  // The same rule as the utility module's numeric cleaning.
  return Quillfen::Utils::StringUtils::MakeNumericSafe(text);
}

int TypeConversion::GetInt(std::string_view text) {
  const std::string digits = KeepNumbers(text);
  if (digits.empty()) return 0;
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // "1.5" stops at the point and gives 0, and "99999999999" is out of range and gives 0, while
  // "1,200" was cleaned to "1200" and reads as 1200.
  if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
  return value;
}

float TypeConversion::GetFloat(std::string_view text) {
  const std::string digits = KeepNumbers(text);
  if (digits.empty()) return 0;
  float value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // "1.2.3" stops at the second point, so it gives 0 and not 1.2.
  if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return 0;
  return value;
}

// Compares the raw text, so "T" and "true" are false.
bool TypeConversion::GetBool(std::string_view text) { return text == "1" || text == "t"; }

}  // namespace Quillfen::CloudPlayerPrefs
