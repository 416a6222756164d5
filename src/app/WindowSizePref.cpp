#include "app/WindowSizePref.hpp"

#include <charconv>
#include <string>

#include "platform/prefs/PlayerPrefs.h"

namespace {

constexpr int kMinSide = 64, kMaxSide = 8192;

std::optional<int> Side(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || at != end || value < kMinSide || value > kMaxSide) return std::nullopt;
  return value;
}

}  // namespace

std::optional<WindowSize> StoredWindowSize() {
  const std::string text = plat::PlayerPrefs::GetString(kWindowSizeKey);
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const std::optional<int> w = Side(std::string_view(text).substr(0, x));
  const std::optional<int> h = Side(std::string_view(text).substr(x + 1));
  if (!w || !h) return std::nullopt;
  return WindowSize{*w, *h};
}

void StoreWindowSize(WindowSize size) {
  plat::PlayerPrefs::SetString(kWindowSizeKey, std::to_string(size.width) + "x" + std::to_string(size.height));
}
