#pragma once
// The window size the player chose by resizing the window, kept in the preference store and used
// for the first window of the next start (still fitted to the display there).
#include <optional>
#include <string_view>

struct WindowSize {
  int width = 0, height = 0;
};

inline constexpr std::string_view kWindowSizeKey = "windowSize";  // "WIDTHxHEIGHT", window coordinates

// The stored size; none when nothing is stored or the value is not a size from 64 to 8192 a side.
std::optional<WindowSize> StoredWindowSize();
void StoreWindowSize(WindowSize size);
