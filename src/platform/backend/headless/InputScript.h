#pragma once
// Input scripts: one event per line, "FRAME VERB ARGS", '#' starts a comment.
//   key NAME                                    a key pressed in that frame (up in the next)
//   down X Y | move X Y | up X Y                the primary pointer, pixels (see below for the origin)
//   touch began|moved|ended|cancelled ID X Y   a finger; ID names it until it ends
//   click NAME                                  a click on the interface element with that object name
//   click X Y                                   a click at that screen point, pixels
//   quit
// A click is the primary pointer going down and up within its frame. `click NAME` presses where the
// element is drawn at that frame (its centre), through the pointer like a player's click: an element
// covered by another (a modal overlay's mask) is not pressed, the one on top is. A name made of two
// numbers reads as a point.
// Points are pixels from the top left, y down, as a person reads a screenshot, in the game's --input
// and --record (ScriptedInput::SetTopLeftOrigin); the engine's own tests play scripts in its pixels
// (origin bottom-left, y up).
// Parsing checks the whole script up front (frames in order, touches and the pointer going down
// before they move or go up), so a bad script fails with its line number instead of replaying
// something else.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace plat {

struct ScriptEvent {
  enum class Verb { Key, Down, Move, Up, TouchBegan, TouchMoved, TouchEnded, TouchCancelled, Click, ClickAt, Quit };
  std::uint64_t frame = 0;
  Verb verb = Verb::Quit;
  Key key = Key::Unknown;  // Key
  int touchId = 0;         // Touch*
  Vec2 position;           // Down, Move, Up, Touch*, ClickAt
  std::string name;        // Click
  bool operator==(const ScriptEvent&) const = default;
};

struct InputScriptResult;

class InputScript {
 public:
  InputScript() = default;  // empty: no input at all

  static InputScriptResult Parse(std::string_view text);
  static InputScriptResult Load(const std::string& path);

  const std::vector<ScriptEvent>& events() const { return events_; }
  std::uint64_t LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

 private:
  std::vector<ScriptEvent> events_;  // by frame, then line order
};

// Either a script or the reason there is none ("input script LINE: what is wrong").
struct InputScriptResult {
  std::optional<InputScript> script;
  std::string error;
  explicit operator bool() const { return script.has_value(); }
};

// One event as a script line ("12 touch began 0 100 200"); numbers round-trip exactly.
std::string FormatScriptEvent(const ScriptEvent& e);

}  // namespace plat
