/*
 * Splits byte strings into characters with one validator, WellFormedLength, so counting, cutting,
 * decoding and sanitizing agree on every boundary. Where it finds a valid sequence the walk moves
 * on by its length, otherwise by `consumed`, which is at least 1, so the loops always advance.
 * Append goes the other way, from code point to bytes, and also writes the replacement characters
 * for Sanitize. Nothing is kept between calls.
 */
#include "platform/core/Utf8.h"

namespace plat {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and pass as
// ASCII in the range tests.
unsigned char At(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

}  // namespace

// `pos` must lie inside `bytes`, since the lead byte is read unchecked. For E2 82 41, 82 fits and
// raises `consumed` to 2, then 41 fails: the result is 0, one U+FFFD covers two bytes, and 41 is
// read afresh as a lead.
std::size_t Utf8::WellFormedLength(std::string_view bytes, std::size_t pos, std::size_t& consumed) {
  // The well-formed byte sequences of the Unicode standard (table 3-7): the second byte's range
  // depends on the lead byte, which excludes overlong forms, surrogates and values past U+10FFFF.
  const unsigned char lead = At(bytes, pos);
  consumed = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 80 80 fails here with `consumed` still 1; each 80 then fails as a lead, so Sanitize
    // yields three U+FFFD.
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (pos + k >= bytes.size()) return 0;
    const unsigned char b = At(bytes, pos + k);
    const bool ok = k == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
    if (!ok) return 0;
    consumed = k + 1;
  }
  return length;
}

std::string Utf8::Sanitize(std::string_view bytes) {
  std::string out;
  // Only a starting size: a single bad byte grows to the three bytes of U+FFFD.
  out.reserve(bytes.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t consumed = 0;
    const std::size_t n = WellFormedLength(bytes, pos, consumed);
    if (n > 0) {
      out.append(bytes.substr(pos, n));
      pos += n;
    } else {
      Append(out, kReplacement);
      pos += consumed;
    }
  }
  return out;
}

std::size_t Utf8::CharLength(std::string_view bytes, std::size_t pos) {
  if (pos >= bytes.size()) return 0;
  std::size_t consumed = 0;
  const std::size_t n = WellFormedLength(bytes, pos, consumed);
  return n > 0 ? n : consumed;
}

std::size_t Utf8::CountChars(std::string_view bytes) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < bytes.size(); pos += CharLength(bytes, pos)) ++count;
  return count;
}

std::string_view Utf8::FirstChars(std::string_view bytes, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count && pos < bytes.size(); ++i) pos += CharLength(bytes, pos);
  // The result is a view into the caller's bytes and lives no longer than they do.
  return bytes.substr(0, pos);
}

void Utf8::Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 gives C3 from its top bits and A9 from its low six.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t Utf8::Decode(std::string_view bytes, std::size_t pos) {
  if (pos >= bytes.size()) return kReplacement;
  std::size_t consumed = 0;
  const std::size_t n = WellFormedLength(bytes, pos, consumed);
  if (n == 0) return kReplacement;
  const unsigned char lead = At(bytes, pos);
  if (n == 1) return lead;
  // The mask strips the length bits of the lead. E2 82 AC starts as 0x2, becomes 0x82, then
  // 0x20AC.
  char32_t cp = lead & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (At(bytes, pos + k) & 0x3F);
  return cp;
}

std::u32string Utf8::DecodeAll(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size(); pos += CharLength(bytes, pos)) out.push_back(Decode(bytes, pos));
  return out;
}

std::string Utf8::Encode(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) Append(out, cp);
  return out;
}

}  // namespace plat
