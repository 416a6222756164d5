/*
 * Derives script events from finished snapshots, the reverse of replaying them. Record appends to
 * one growing list, and Text formats that list when asked, so WriteTo can be called at any time
 * for what has been recorded so far. Within a frame the order is keys, primary pointer, touches,
 * then quit. Frames come out in the order Record was called; nothing sorts them.
 */
#include "platform/backend/headless/InputScriptRecorder.h"

#include <cstddef>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace plat {

void InputRecorder::Record(std::uint64_t frame, const InputSnapshot& s) {
  using Verb = ScriptEvent::Verb;
  // The returned reference lasts only until the next add, because growing the vector may move its
  // elements.
  auto add = [&](Verb verb) -> ScriptEvent& {
    ScriptEvent& e = events_.emplace_back();
    e.frame = frame;
    e.verb = verb;
    return e;
  };
  const float height = screenHeight_ ? screenHeight_() : 0;
  const auto written = [&](Vec2 p) { return screenHeight_ ? Vec2{p.x, height - p.y} : p; };

  // Index 0 is skipped and never written as a key.
  for (std::size_t i = 1; i < s.keyDown.size(); ++i)
    if (s.keyDown[i]) add(Verb::Key).key = static_cast<Key>(i);

  // Positions are kept whenever they change (hover included) so a replay points where the run did.
  if (s.primaryDown || s.primaryUp) {
    // The snapshot does not tell which came first when both flags are set, so the pair is written
    // as one click.
    const Verb verb = s.primaryDown && s.primaryUp ? Verb::ClickAt : s.primaryDown ? Verb::Down : Verb::Up;
    add(verb).position = written(s.primaryPosition);
    lastPrimary_ = s.primaryPosition;
  } else if (lastPrimary_ != s.primaryPosition && (lastPrimary_ || s.primaryPosition != Vec2{})) {
    add(Verb::Move).position = written(s.primaryPosition);
    lastPrimary_ = s.primaryPosition;
  }

  for (const Touch& t : s.touches) {
    Verb verb;
    switch (t.phase) {
      case TouchPhase::Began:
        verb = Verb::TouchBegan;
        break;
      case TouchPhase::Moved:
        verb = Verb::TouchMoved;
        break;
      case TouchPhase::Ended:
        verb = t.cancelled ? Verb::TouchCancelled : Verb::TouchEnded;
        break;
      default:
        // Continues the loop over touches, so verb is always set when add is reached.
        continue;  // stationary: nothing happened
    }
    ScriptEvent& e = add(verb);
    e.touchId = t.fingerId;
    e.position = written(t.position);
  }

  if (s.quitRequested) add(Verb::Quit);
}

std::string InputRecorder::Text() const {
  std::string text = screenHeight_ ? "# recorded input: FRAME VERB ARGS, points in pixels from the top left\n"
                                   : "# recorded input: FRAME VERB ARGS\n";
  for (const ScriptEvent& e : events_) text += FormatScriptEvent(e) + "\n";
  return text;
}

bool InputRecorder::WriteTo(const std::string& path) const {
  if (WriteFileAtomically(path, Text())) return true;
  Log::Error("input recording not written: cannot write '" + path + "'");
  return false;
}

}  // namespace plat
