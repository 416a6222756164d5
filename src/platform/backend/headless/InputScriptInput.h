#pragma once
// Replays an input script as the engine's input source. Events go through the same transition
// rules as the desktop's SDL events, so a script behaves like the player it stands in for: a key
// is down in its frame and up in the next, a touch's id is the smallest free one, and the first
// finger down drives the primary pointer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/headless/InputScript.h"
#include "platform/input/Input.h"
#include "platform/input/InputTracker.h"

namespace plat {

class ScriptedInput : public IInputSource {
 public:
  // dpi: what the stand-in device reports; 0 lets the engine apply its fallback.
  explicit ScriptedInput(InputScript script, float dpi = 0);

  // Applies every event of frames up to `frame` not applied yet (none is lost if the engine's
  // first frame number is past the script's first), then fills the snapshot.
  void Poll(std::uint64_t frame, const InputSnapshot& previous, InputSnapshot& out) override;
  float ReportedDpi() const override { return dpi_; }

  // Names from `click NAME` lines of that frame, in line order, for the interface to resolve.
  std::vector<std::string> ClicksAt(std::uint64_t frame) const;
  std::uint64_t LastFrame() const { return script_.LastFrame(); }

 private:
  InputScript script_;
  float dpi_;
  std::size_t next_ = 0;
  InputTracker tracker_;
};

}  // namespace plat
