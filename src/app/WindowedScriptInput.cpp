#include "app/WindowedScriptInput.hpp"

void WindowedScriptInput::Poll(std::uint64_t frame, const plat::InputSnapshot& previous, plat::InputSnapshot& out) {
  script_->Poll(frame, previous, out);
  plat::InputSnapshot window;
  window_.Poll(frame, windowPrevious_, window);
  windowPrevious_ = window;
  out.quitRequested = out.quitRequested || window.quitRequested;
  // The window's focus and minimising are the player's, whatever the script plays.
  out.appPaused = out.appPaused || window.appPaused;
  out.appResumed = out.appResumed || window.appResumed;
  out.windowChanges.insert(out.windowChanges.end(), window.windowChanges.begin(), window.windowChanges.end());
}
