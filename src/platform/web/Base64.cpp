/*
 * Turns bytes into padded Base64 and back through libcrypto's block functions. Both directions
 * answer empty input at once and bound the length before it is narrowed to int. Decode checks
 * length, padding and alphabet before it calls the library, and its failures go through Refuse,
 * which leaves the bytes unset and gives the reason.
 */
#include "platform/web/Base64.h"

#include <openssl/evp.h>

#include <climits>
#include <cstddef>
#include <vector>

#include "platform/core/Log.h"

namespace plat {
namespace {

// libcrypto takes int lengths; refuse anything that could overflow them.
constexpr std::size_t kMaxInput = static_cast<std::size_t>(INT_MAX / 4) * 3;

bool InAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

Base64::Decoded Refuse(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (bytes.size() > kMaxInput) {
    Log::Error("Base64: " + std::to_string(bytes.size()) + " bytes are too many to encode");
    return {};
  }
  // Every started group of 3 bytes gives 4 characters, plus one for the terminating zero the
  // library writes: 5 bytes make 2 groups, so 9.
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  const int n =
      EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n < 0 ? 0 : n));
}

Base64::Decoded Base64::Decode(std::string_view text) {
  if (text.empty()) return {std::string(), {}};
  if (text.size() > kMaxInput) return Refuse("the text is too long");
  if (text.size() % 4 != 0) return Refuse("the length is not a multiple of 4");
  // Padding: at most two "=", only at the very end.
  std::size_t padding = 0;
  // The length is at least 4 by now, so the second to last character exists.
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    // Also catches a third "=": in "A===" two count as padding and the one at position 1 is
    // refused.
    if (text[i] == '=') return Refuse("padding before the end at position " + std::to_string(i));
    if (!InAlphabet(text[i])) return Refuse("a character outside the alphabet at position " + std::to_string(i));
  }
  // EVP_DecodeBlock counts the padding as zero bytes and does not check the alphabet itself;
  // both are settled above.
  std::vector<unsigned char> out(text.size() / 4 * 3 + 1);
  const int n =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // "TQ==" decodes to 3 bytes, 2 of them padding, leaving "M". The comparison with padding keeps
  // the unsigned subtraction below from wrapping.
  if (n < 0 || static_cast<std::size_t>(n) < padding) return Refuse("the text could not be decoded");
  return {std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n) - padding), {}};
}

}  // namespace plat
