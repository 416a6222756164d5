#pragma once
// Game controllers steer like the arrow keys: the d-pad buttons are the arrows, and the left stick
// presses an arrow each time it is pushed past half deflection along an axis (and releases it when it
// comes back), so one push is one turn. On the interface, A is Return (press the focused button) and B
// is Escape (back).
#include <array>
#include <cstdint>
#include <functional>

#include "platform/input/Input.h"

namespace plat {

class GamepadKeys {
 public:
  enum class Button { DpadLeft, DpadRight, DpadUp, DpadDown, A, B, Other };
  enum class Axis { LeftX, LeftY, Other };
  static constexpr int kHalfDeflection = 16384;  // of SDL's +-32767

  // Receives (arrow key, down) transitions.
  explicit GamepadKeys(std::function<void(Key, bool)> emit) : emit_(std::move(emit)) {}

  void ButtonEvent(Button b, bool down);
  // `value` as SDL reports it: -32768..32767, y positive downwards.
  void AxisEvent(Axis a, int value);
  // A controller went away: release whatever it held.
  void ReleaseAll();

 private:
  void SetStick(int axis, int side);
  std::function<void(Key, bool)> emit_;
  std::array<int, 2> stickSide_{0, 0};  // -1, 0, +1 per axis
};

}  // namespace plat
