#pragma once
// Turns raw input events, in the order they happened, into one snapshot per frame. The desktop
// input and the scripted input both feed it, so they report transitions by the same rules:
// - the mouse button and each touch make at most one transition per frame, and a key at most an up
//   followed by a down, so anything that goes down and up between two polls is down in one frame
//   and up in the next;
// - a touch reports Began at the point it went down; motion in that same poll shows as Moved in the
//   next frame, so a swipe keeps its start point;
// - touches get the smallest free finger id, freed after the frame that reports Ended;
// - the primary pointer is the left mouse button, or the first finger that goes down while nothing
//   holds the pointer (a finger that is already down never takes over later, so lifting one finger
//   of two does not turn into a fresh press);
// - a click (scripts only) is the mouse going down and up inside one frame: both transitions are in
//   that frame's snapshot, so the interface presses and releases at the point in the same frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/input/Input.h"

namespace plat {

// A touch as its source knows it (SDL: touch device and finger; input scripts: their id).
struct TouchSourceId {
  std::int64_t device = 0;
  std::int64_t finger = 0;
  bool operator==(const TouchSourceId&) const = default;
};

class InputTracker {
 public:
  void KeyEvent(Key key, bool down);
  void MouseButton(bool down, Vec2 position);
  void MouseMove(Vec2 position);
  // A press and release at one point, reported in one frame. Ignored while the button or a finger
  // holds the pointer, like a press would be.
  void MouseClick(Vec2 position);
  void TouchBegan(TouchSourceId id, Vec2 position);
  void TouchMoved(TouchSourceId id, Vec2 position);
  void TouchEnded(TouchSourceId id, Vec2 position, bool cancelled);
  // Focus loss: every key and the button go up, every touch is cancelled.
  void ReleaseAll();

  // Writes the next frame's keys, pointer, mouse and touches into out; other fields are untouched.
  void Fill(InputSnapshot& out);

  bool IsTouchDown(TouchSourceId id) const;  // began and not yet ended, as far as events go

 private:
  struct PointerEvent {
    enum class Kind { Move, Down, Up, Click } kind;
    Vec2 position;
  };
  struct TouchEvent {
    Vec2 position;
    bool end = false;
    bool cancelled = false;
  };
  struct Tracked {
    std::uint64_t serial = 0;
    TouchSourceId source;
    bool open = true;       // no end event yet
    bool reported = false;  // Began has been reported
    bool endReported = false;
    int fingerId = -1;
    Vec2 beganAt;
    Vec2 position;  // as last reported
    Vec2 latest;    // after every event so far
    std::deque<TouchEvent> pending;
  };
  enum class Driver { None, Mouse, Touch };

  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

  Tracked* FindOpen(TouchSourceId id);
  const Tracked* FindOpen(TouchSourceId id) const;
  int SmallestFreeFingerId() const;
  void FillKeys(InputSnapshot& out);
  void FillPointer(InputSnapshot& out);
  void FillTouches(InputSnapshot& out);

  std::array<bool, kKeys> keyPhysical_{};
  std::array<bool, kKeys> keyReported_{};
  std::array<std::deque<bool>, kKeys> keyPending_;

  bool mouseButtonDown_ = false;
  bool mousePresent_ = false;
  Vec2 mousePosition_;

  Driver driver_ = Driver::None;
  std::uint64_t driverSerial_ = 0;
  bool primaryReported_ = false;
  Vec2 primaryPosition_;
  std::deque<PointerEvent> pointerPending_;

  std::vector<Tracked> touches_;  // in begin order
  std::uint64_t nextSerial_ = 1;
};

}  // namespace plat
