#pragma once
// UTF-8 for every text the game handles (stored, downloaded, typed, drawn): invalid bytes become
// U+FFFD instead of travelling on into labels, and cuts never split a character.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

class Utf8 {
 public:
  // Valid UTF-8 is returned as it is; every maximal invalid subsequence becomes one U+FFFD (the
  // Unicode recommendation, as the common UTF-8 decoders do).
  static std::string Sanitize(std::string_view bytes);
  // Length in bytes of the character (or invalid subsequence) that starts at `pos`; 0 at the end.
  static std::size_t CharLength(std::string_view bytes, std::size_t pos);
  // Number of characters, an invalid subsequence counting as one.
  static std::size_t CountChars(std::string_view bytes);
  // The first `count` characters.
  static std::string_view FirstChars(std::string_view bytes, std::size_t count);
  static void Append(std::string& out, char32_t codePoint);
  // The code point that starts at `pos`, U+FFFD for an invalid subsequence.
  static char32_t Decode(std::string_view bytes, std::size_t pos);
  // Every code point, each invalid subsequence as one U+FFFD; and back.
  static std::u32string DecodeAll(std::string_view bytes);
  static std::string Encode(std::u32string_view codePoints);

 private:
  // Length of the well-formed sequence at `pos`, or 0 when it is invalid; `consumed` is then the
  // maximal subpart to replace.
  static std::size_t WellFormedLength(std::string_view bytes, std::size_t pos, std::size_t& consumed);
};

}  // namespace plat
