#pragma once
// Number conversions that never fail.
#include <cstdint>
#include <string_view>

class NumberConvert {
 public:
  static float longToFloat(std::int64_t value) { return static_cast<float>(value); }
  // 0 for empty text; otherwise MakeNumericSafe(value) read with "." as the decimal point (the
  // invariant form: after MakeNumericSafe only digits and "." are left, so the device's regional
  // format could only misread it); 0 when that is not a number.
  static float SafeParseFloat(std::string_view value);
};
