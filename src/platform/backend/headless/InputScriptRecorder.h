#pragma once
// Writes the input of a run back as an input script (--record): key presses, the primary pointer
// going down, moving and up, touch phases and quit, frame by frame. Replaying the result gives the
// same snapshots for what the format can say (a key held for several frames comes back as a tap;
// a click by name comes back as a click at the point it pressed, and a press and release within one
// frame as a click there).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/InputScript.h"
#include "platform/input/Input.h"

namespace plat {

class InputRecorder {
 public:
  void Record(std::uint64_t frame, const InputSnapshot& snapshot);
  // Points written from the top left, y down (what ScriptedInput::SetTopLeftOrigin reads back), with
  // the screen height at each recorded frame. Without it, the engine's pixels.
  void SetTopLeftOrigin(std::function<float()> screenHeight) { screenHeight_ = std::move(screenHeight); }

  const std::vector<ScriptEvent>& events() const { return events_; }
  std::string Text() const;  // a comment line, then one line per event
  // False, with a logged reason, when the file cannot be written.
  bool WriteTo(const std::string& path) const;

 private:
  std::vector<ScriptEvent> events_;
  std::optional<Vec2> lastPrimary_;
  std::function<float()> screenHeight_;
};

}  // namespace plat
