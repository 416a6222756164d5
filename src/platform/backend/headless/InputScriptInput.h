#pragma once
// Replays an input script as the engine's input source. Events go through the same transition
// rules as the desktop's SDL events, so a script behaves like the player it stands in for: a key
// is down in its frame and up in the next, a touch's id is the smallest free one, and the first
// finger down drives the primary pointer. A click is a press and release of the primary pointer in
// its frame, at the point the click resolver gives (`click NAME`: where the element is drawn at that
// frame).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/backend/headless/InputScript.h"
#include "platform/input/Input.h"
#include "platform/input/InputTracker.h"

namespace plat {

// Where a scripted click presses: a screen point, or why there is none.
struct ClickTarget {
  std::optional<Vec2> point;
  std::string why;
};

class ScriptedInput : public IInputSource {
 public:
  using ClickResolver = std::function<ClickTarget(const ScriptEvent& click)>;

  // dpi: what the stand-in device reports; 0 lets the engine apply its fallback.
  explicit ScriptedInput(InputScript script, float dpi = 0);

  // Applies every event of frames up to `frame` not applied yet (none is lost if the engine's
  // first frame number is past the script's first), then fills the snapshot. A `click NAME` that
  // finds nothing to press stops the script there: the snapshot asks to quit and error() says why.
  void Poll(std::uint64_t frame, const InputSnapshot& previous, InputSnapshot& out) override;
  float ReportedDpi() const override { return dpi_; }

  // Called for each click (`click NAME` and `click X Y`) in the input phase of its frame, with the
  // engine's pixels. Without one, a click at a point presses there and a click by name stops the script.
  void SetClickResolver(ClickResolver resolver) { resolver_ = std::move(resolver); }
  // The script's points count from the top left, y down, as a screenshot reads: each is turned into
  // the engine's pixels (origin bottom-left, y up) with the screen height of its frame. Without it
  // the script is in the engine's pixels (the engine's own tests).
  void SetTopLeftOrigin(std::function<float()> screenHeight) { screenHeight_ = std::move(screenHeight); }
  // "input script, frame F: click 'NAME': why" for the click that stopped the script; empty otherwise.
  const std::string& error() const { return error_; }
  std::uint64_t LastFrame() const { return script_.LastFrame(); }

 private:
  InputScript script_;
  float dpi_;
  std::size_t next_ = 0;
  InputTracker tracker_;
  ClickResolver resolver_;
  std::function<float()> screenHeight_;
  std::string error_;
};

}  // namespace plat
