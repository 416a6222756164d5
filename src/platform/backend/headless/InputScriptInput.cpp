/*
 * Plays a parsed script into an input tracker, one poll at a time. The cursor next_ only moves
 * forward through the event list, so polling relies on events ordered by frame and on frame
 * numbers that do not go down. The tracker lives across polls and fills the snapshot at the end of
 * each one, while clicks by name bypass it and are looked up separately.
 */
#include "platform/backend/headless/InputScriptInput.h"

#include <utility>

namespace plat {

ScriptedInput::ScriptedInput(InputScript script, float dpi) : script_(std::move(script)), dpi_(dpi) {}

void ScriptedInput::Poll(std::uint64_t frame, const InputSnapshot& /*previous*/, InputSnapshot& out) {
  out = InputSnapshot{};
  using Verb = ScriptEvent::Verb;
  const auto& events = script_.events();
  // Stops at the first event later than `frame`: with events at frames 2, 5 and 9, Poll(5) applies
  // two and leaves the third for later.
  for (; next_ < events.size() && events[next_].frame <= frame; ++next_) {
    const ScriptEvent& e = events[next_];
    const TouchSourceId touch{0, e.touchId};
    switch (e.verb) {
      case Verb::Key:
        tracker_.KeyEvent(e.key, true);
        tracker_.KeyEvent(e.key, false);
        break;
      case Verb::Down:
        tracker_.MouseButton(true, e.position);
        break;
      case Verb::Move:
        tracker_.MouseMove(e.position);
        break;
      case Verb::Up:
        tracker_.MouseButton(false, e.position);
        break;
      case Verb::TouchBegan:
        tracker_.TouchBegan(touch, e.position);
        break;
      case Verb::TouchMoved:
        tracker_.TouchMoved(touch, e.position);
        break;
      case Verb::TouchEnded:
        tracker_.TouchEnded(touch, e.position, false);
        break;
      case Verb::TouchCancelled:
        tracker_.TouchEnded(touch, e.position, true);
        break;
      case Verb::Quit:
        out.quitRequested = true;
        break;
      case Verb::Click:
        break;  // the interface asks ClicksAt
    }
  }
  tracker_.Fill(out);
}

std::vector<std::string> ScriptedInput::ClicksAt(std::uint64_t frame) const {
  std::vector<std::string> names;
  // Matches the exact frame and moves no cursor, so asking twice gives the same names.
  for (const ScriptEvent& e : script_.events())
    if (e.frame == frame && e.verb == ScriptEvent::Verb::Click) names.push_back(e.name);
  return names;
}

}  // namespace plat
