#pragma once
// The desktop input source: drains SDL's event queue once per frame into the snapshot. Keys,
// the left mouse button and touches go through the shared transition rules (InputTracker);
// window events give quit, pause and resume and are reported as window changes (focus, minimising,
// a phone app sent to the background); focus loss releases everything.
#include <cstdint>

#include "platform/backend/desktop/GamepadKeys.h"
#include "platform/input/Input.h"
#include "platform/input/InputTracker.h"

namespace plat {

class SdlInput : public IInputSource {
 public:
  SdlInput();
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Poll(std::uint64_t frame, const InputSnapshot& previous, InputSnapshot& out) override;
  float ReportedDpi() const override;  // SDL's diagonal dpi, 0 when it has none

 private:
  void Pause(InputSnapshot& out);
  void Resume(InputSnapshot& out);

  InputTracker tracker_;
  GamepadKeys gamepad_{[this](Key k, bool down) { tracker_.KeyEvent(k, down); }};
  bool controllersStarted_ = false;
  bool eventsStarted_ = false;
  bool paused_ = false;
  bool resumeNextFrame_ = false;
};

}  // namespace plat
