#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) over libcrypto. The decoder is strict: it checks
// the length and the alphabet before decoding and reports why a text was refused, so stored or
// downloaded texts that were damaged never decode to silent garbage.
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class Base64 {
 public:
  struct Decoded {
    std::optional<std::string> bytes;  // none when the text was refused
    std::string error;                 // why it was refused (empty on success)
    explicit operator bool() const { return bytes.has_value(); }
  };

  // Any bytes in, padded Base64 out; "" for "" (and, with an error line, for more than libcrypto
  // can take in one call, about 1.6 GB).
  static std::string Encode(std::string_view bytes);
  // "" decodes to no bytes. Whitespace, line breaks, the URL-safe alphabet and missing padding
  // are refused.
  static Decoded Decode(std::string_view text);
};

}  // namespace plat
