#pragma once
// Reading the stored text of a synced value. Stored and cloud texts may be anything (another
// version, another device, a hand-edited store): every reader answers a default instead of failing.
#include <string>
#include <string_view>

namespace Quillfen::CloudPlayerPrefs {

class TypeConversion {
 public:
  // Empty stays empty; otherwise lower-cased with everything but digits and "." removed. The minus
  // sign goes too, so a negative number comes back positive: never sync signed values.
  static std::string KeepNumbers(std::string_view text);
  // KeepNumbers(text) as a 32-bit integer; 0 for empty text, a fraction or an overflow.
  static int GetInt(std::string_view text);
  // KeepNumbers(text) as a float; 0 when it does not read as one.
  static float GetFloat(std::string_view text);
  // True exactly for "1" and "t".
  static bool GetBool(std::string_view text);
};

}  // namespace Quillfen::CloudPlayerPrefs
