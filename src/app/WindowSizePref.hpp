#pragma once
// The window size the player chose by resizing the window, kept in the preference store and used
// for the first window of the next start (still fitted to the display there).
#include <optional>
#include <string_view>

struct WindowSize {
  int width = 0, height = 0;
};

inline constexpr std::string_view kWindowSizeKey = "windowSize";  // "WIDTHxHEIGHT", window coordinates

inline constexpr int kMinWindowSide = 64, kMaxWindowSide = 8192;

// "WIDTHxHEIGHT" in whole pixels, each from 64 to 8192; none for anything else (signs, spaces).
std::optional<WindowSize> ParseWindowSize(std::string_view text);

// The stored size; none when nothing is stored or the value is not such a size.
std::optional<WindowSize> StoredWindowSize();
void StoreWindowSize(WindowSize size);
