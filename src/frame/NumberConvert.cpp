/*
 * Parses text as a float and answers 0 when the result is not finite or the text is not fully
 * numeric.
 */
#include "frame/NumberConvert.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "frame/StringUtils.hpp"

float NumberConvert::SafeParseFloat(std::string_view value) {
  if (value.empty()) return 0;
  const std::string safe = Quillfen::Utils::StringUtils::MakeNumericSafe(value);
  float result = 0;
  const auto [end, ec] = std::from_chars(safe.data(), safe.data() + safe.size(), result, std::chars_format::fixed);
  // Requiring the end position rejects a number followed by leftover characters.
  if (ec != std::errc() || end != safe.data() + safe.size() || !std::isfinite(result)) return 0;
  return result;
}
