/*
 * Converts a window size to and from its stored text, checking width and height alike when it is
 * read back.
 */
#include "app/WindowSizePref.hpp"

#include <charconv>
#include <string>

#include "platform/prefs/PlayerPrefs.h"

namespace {

std::optional<int> Side(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is not part of the number, so at != end rejects
  // "800 "; a number too big for int comes back as an error.
  if (text.empty() || error != std::errc{} || at != end || value < kMinWindowSide || value > kMaxWindowSide)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<int> w = Side(text.substr(0, x));
  // Everything after the first x is the height, so "800x600x2" fails on "600x2".
  const std::optional<int> h = Side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return WindowSize{*w, *h};
}

std::optional<WindowSize> StoredWindowSize() { return ParseWindowSize(plat::PlayerPrefs::GetString(kWindowSizeKey)); }

void StoreWindowSize(WindowSize size) {
  plat::PlayerPrefs::SetString(kWindowSizeKey, std::to_string(size.width) + "x" + std::to_string(size.height));
}
