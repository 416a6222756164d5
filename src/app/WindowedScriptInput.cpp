#include "app/WindowedScriptInput.hpp"

void WindowedScriptInput::Poll(std::uint64_t frame, const plat::InputSnapshot& previous, plat::InputSnapshot& out) {
  script_->Poll(frame, previous, out);
  plat::InputSnapshot window;
  window_.Poll(frame, windowPrevious_, window);
  windowPrevious_ = window;
  out.quitRequested = out.quitRequested || window.quitRequested;
}
