/*
 * Turns scripted events into per-frame snapshots. Poll walks the event list with a cursor that
 * survives between calls, feeds each due event to the tracker, and lets the tracker fill the
 * snapshot at the end. Quit requests bypass the tracker and go straight into the snapshot. A
 * resolver or a top-left origin has to be set before the first Poll that needs it, since applied
 * events are not revisited.
 */
#include "platform/backend/headless/InputScriptInput.h"

#include <utility>

#include "platform/core/Log.h"

namespace plat {

ScriptedInput::ScriptedInput(InputScript script, float dpi) : script_(std::move(script)), dpi_(dpi) {}

void ScriptedInput::Poll(std::uint64_t frame, const InputSnapshot& /*previous*/, InputSnapshot& out) {
  out = InputSnapshot{};
  using Verb = ScriptEvent::Verb;
  const auto& events = script_.events();
  const float height = screenHeight_ ? screenHeight_() : 0;
  for (; next_ < events.size() && events[next_].frame <= frame; ++next_) {
    const ScriptEvent& written = events[next_];
    // The copy gets the converted position; the original stays as written so an error can quote
    // the script's own numbers.
    ScriptEvent e = written;
    // With a height of 960, a scripted y of 100 becomes 860.
    if (screenHeight_) e.position.y = height - e.position.y;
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
      case Verb::ClickAt: {
        ClickTarget target = e.verb == Verb::ClickAt ? ClickTarget{e.position, {}}
                                                     : ClickTarget{std::nullopt, "no interface to look in"};
        // A resolver overrides the default for both click verbs, so even a click at a point can be
        // refused.
        if (resolver_) target = resolver_(e);
        if (target.point) {
          tracker_.MouseClick(*target.point);
          break;
        }
        const std::string line = FormatScriptEvent(written);  // "FRAME click X Y", as written
        // Cuts the frame number off: "12 click 30 40" gives "click 30 40".
        const std::string what = e.verb == Verb::Click ? "click '" + e.name + "'" : line.substr(line.find(' ') + 1);
        error_ = "input script, frame " + std::to_string(e.frame) + ": " + what + ": " + target.why;
        Log::Error(error_);
        out.quitRequested = true;
        // The loop's own increment then moves the cursor to the end, so later polls find no events
        // either.
        next_ = events.size() - 1;  // nothing after it is replayed
        break;
      }
    }
  }
  tracker_.Fill(out);
}

}  // namespace plat
