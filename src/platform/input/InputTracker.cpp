/*
 * Event methods compare each report with the live state and queue only what matters; Fill later
 * drains those queues one frame at a time. The live state can therefore run ahead of what
 * snapshots have shown, which is why keys, pointer and touches each keep both. A touch event goes
 * into its own touch's queue and, if that touch drives the primary pointer, into the pointer queue
 * as well. There is no locking, so events and Fill must not run concurrently.
 */
#include "platform/input/InputTracker.h"

#include <algorithm>

namespace plat {

void InputTracker::KeyEvent(Key key, bool down) {
  const auto i = static_cast<std::size_t>(key);
  if (key == Key::Unknown || i >= kKeys) return;
  // Because equal states are dropped here, each key's queue strictly alternates between down and
  // up, which FillKeys relies on.
  if (keyPhysical_[i] == down) return;  // repeats and stray releases change nothing
  keyPhysical_[i] = down;
  keyPending_[i].push_back(down);
}

void InputTracker::MouseButton(bool down, Vec2 position) {
  mousePresent_ = true;
  mousePosition_ = position;
  // A repeated state still refreshes the mouse position above, but queues no transition.
  if (down == mouseButtonDown_) return;
  mouseButtonDown_ = down;
  if (down) {
    // A finger already holds the pointer: the press is the mouse's own business.
    if (driver_ != Driver::None) return;
    driver_ = Driver::Mouse;
    pointerPending_.push_back({PointerEvent::Kind::Down, position});
  } else if (driver_ == Driver::Mouse) {
    driver_ = Driver::None;
    pointerPending_.push_back({PointerEvent::Kind::Up, position});
  }
}

void InputTracker::MouseMove(Vec2 position) {
  mousePresent_ = true;
  mousePosition_ = position;
  // Moves are queued with no button held too, so the primary position follows a hovering mouse.
  // While a finger drives, only the mouse position changes.
  if (driver_ != Driver::Touch) pointerPending_.push_back({PointerEvent::Kind::Move, position});
}

void InputTracker::MouseClick(Vec2 position) {
  mousePresent_ = true;
  mousePosition_ = position;
  if (mouseButtonDown_ || driver_ != Driver::None) return;
  pointerPending_.push_back({PointerEvent::Kind::Click, position});
}

void InputTracker::TouchBegan(TouchSourceId id, Vec2 position) {
  // A second begin for a finger we think is down means its end was lost: close the old touch.
  if (FindOpen(id)) TouchEnded(id, FindOpen(id)->latest, true);
  Tracked t;
  // The serial identifies this touch for good. The source id may come back while the old entry is
  // still waiting to be reported, and pointers into touches_ do not survive growth or erasure.
  t.serial = nextSerial_++;
  t.source = id;
  t.beganAt = t.position = t.latest = position;
  touches_.push_back(std::move(t));
  if (driver_ == Driver::None) {
    driver_ = Driver::Touch;
    driverSerial_ = touches_.back().serial;
    pointerPending_.push_back({PointerEvent::Kind::Down, position});
  }
}

void InputTracker::TouchMoved(TouchSourceId id, Vec2 position) {
  Tracked* t = FindOpen(id);
  if (!t) return;  // went down before we were listening
  t->latest = position;
  // Queued even before Began has been reported; FillTouches leaves it for the following frame.
  t->pending.push_back({position, false, false});
  if (driver_ == Driver::Touch && driverSerial_ == t->serial)
    pointerPending_.push_back({PointerEvent::Kind::Move, position});
}

void InputTracker::TouchEnded(TouchSourceId id, Vec2 position, bool cancelled) {
  Tracked* t = FindOpen(id);
  if (!t) return;
  t->latest = position;
  // Closing the entry hides it from FindOpen, so the same source id can begin again while this end
  // is still queued.
  t->open = false;
  t->pending.push_back({position, true, cancelled});
  if (driver_ == Driver::Touch && driverSerial_ == t->serial) {
    driver_ = Driver::None;
    pointerPending_.push_back({PointerEvent::Kind::Up, position});
  }
}

void InputTracker::ReleaseAll() {
  // Starts at 1 because index 0 is Key::Unknown, which KeyEvent ignores. Releases are only queued
  // here; snapshots show them through later Fill calls.
  for (std::size_t i = 1; i < kKeys; ++i)
    if (keyPhysical_[i]) KeyEvent(static_cast<Key>(i), false);
  if (mouseButtonDown_) MouseButton(false, mousePosition_);
  for (std::size_t i = 0; i < touches_.size(); ++i)
    if (touches_[i].open) TouchEnded(touches_[i].source, touches_[i].latest, true);
}

bool InputTracker::IsTouchDown(TouchSourceId id) const { return FindOpen(id) != nullptr; }

InputTracker::Tracked* InputTracker::FindOpen(TouchSourceId id) {
  for (auto& t : touches_)
    if (t.open && t.source == id) return &t;
  return nullptr;
}

const InputTracker::Tracked* InputTracker::FindOpen(TouchSourceId id) const {
  for (auto& t : touches_)
    if (t.open && t.source == id) return &t;
  return nullptr;
}

void InputTracker::Fill(InputSnapshot& out) {
  FillKeys(out);
  FillPointer(out);
  FillTouches(out);
}

void InputTracker::FillKeys(InputSnapshot& out) {
  for (std::size_t i = 0; i < kKeys; ++i) {
    out.keyDown[i] = out.keyUp[i] = false;
    auto& pending = keyPending_[i];
    // A held key may go up and down again in one frame (released and pressed again between
    // polls, or tapped in two frames in a row by a script); a press waits for the next frame's up.
    if (!pending.empty() && !pending.front()) {
      pending.pop_front();
      out.keyUp[i] = true;
      keyReported_[i] = false;
    }
    if (!pending.empty() && pending.front()) {
      pending.pop_front();
      out.keyDown[i] = true;
      keyReported_[i] = true;
    }
    out.keyHeld[i] = keyReported_[i];
  }
}

void InputTracker::FillPointer(InputSnapshot& out) {
  out.primaryDown = out.primaryUp = false;
  // Moves collapse into the latest position, but the first transition ends the frame. Move, Down,
  // Move, Up takes two frames: the press is reported at its own point, and the second move waits
  // with the release.
  while (!pointerPending_.empty()) {
    const PointerEvent e = pointerPending_.front();
    pointerPending_.pop_front();
    primaryPosition_ = e.position;
    if (e.kind == PointerEvent::Kind::Down) {
      out.primaryDown = true;
      primaryReported_ = true;
      break;
    }
    if (e.kind == PointerEvent::Kind::Up) {
      out.primaryUp = true;
      primaryReported_ = false;
      break;
    }
    if (e.kind == PointerEvent::Kind::Click) {
      out.primaryDown = out.primaryUp = true;
      // A click leaves nothing held, so this snapshot has primaryDown and primaryUp set but
      // primaryHeld false.
      primaryReported_ = false;
      break;
    }
  }
  out.primaryHeld = primaryReported_;
  out.primaryPosition = primaryPosition_;
  out.mousePosition = mousePosition_;
  out.mousePresent = mousePresent_;
}

int InputTracker::SmallestFreeFingerId() const {
  for (int id = 0;; ++id) {
    // Touches not yet reported carry -1 and block no id. With 0 and 2 in use, the result is 1.
    const bool used =
        std::any_of(touches_.begin(), touches_.end(), [id](const Tracked& t) { return t.fingerId == id; });
    if (!used) return id;
  }
}

void InputTracker::FillTouches(InputSnapshot& out) {
  // Ids of touches whose end was reported last frame become free now, not earlier, so one
  // snapshot never holds two touches with the same id.
  std::erase_if(touches_, [](const Tracked& t) { return t.endReported; });
  out.touches.clear();
  for (auto& t : touches_) {
    Touch touch;
    // Pending events stay untouched on this first report, so even a touch that has already ended
    // shows Began now and Ended in a later frame.
    if (!t.reported) {
      t.reported = true;
      t.fingerId = SmallestFreeFingerId();
      t.position = t.beganAt;
      touch.phase = TouchPhase::Began;
    } else {
      const Vec2 before = t.position;
      bool ended = false;
      // All queued motion merges into one step: from x = 10, moves to 14 and 20 give a delta of
      // 10. An end is the last event a touch can have, since closed touches receive no more.
      while (!t.pending.empty() && !ended) {
        const TouchEvent e = t.pending.front();
        t.pending.pop_front();
        t.position = e.position;
        if (e.end) {
          ended = true;
          touch.cancelled = e.cancelled;
        }
      }
      touch.deltaPosition = t.position - before;
      if (ended) {
        t.endReported = true;
        touch.phase = TouchPhase::Ended;
      } else {
        // Compares only the endpoints, so a finger that moved away and came back to the same point
        // within the frame is Stationary.
        touch.phase = t.position == before ? TouchPhase::Stationary : TouchPhase::Moved;
      }
    }
    touch.fingerId = t.fingerId;
    touch.position = t.position;
    out.touches.push_back(touch);
  }
}

}  // namespace plat
