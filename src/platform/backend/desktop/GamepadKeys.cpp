/*
 * Turns controller buttons and stick positions into key transitions. Buttons pass straight
 * through, while stick values are first reduced to a side per axis, so a key is emitted only when
 * that side changes.
 */
#include "platform/backend/desktop/GamepadKeys.h"

namespace plat {
namespace {
// Screen up is the stick's negative y.
Key StickKey(int axis, int side) {
  if (axis == 0) return side < 0 ? Key::Left : Key::Right;
  return side < 0 ? Key::Up : Key::Down;
}
}  // namespace

void GamepadKeys::ButtonEvent(Button b, bool down) {
  switch (b) {
    case Button::DpadLeft:
      emit_(Key::Left, down);
      break;
    case Button::DpadRight:
      emit_(Key::Right, down);
      break;
    case Button::DpadUp:
      emit_(Key::Up, down);
      break;
    case Button::DpadDown:
      emit_(Key::Down, down);
      break;
    case Button::A:
      emit_(Key::Return, down);
      break;
    case Button::B:
      emit_(Key::Escape, down);
      break;
    case Button::Other:
      break;
  }
}

void GamepadKeys::AxisEvent(Axis a, int value) {
  if (a == Axis::Other) return;
  const int axis = a == Axis::LeftX ? 0 : 1;
  // 20000 gives 1, -16384 gives -1, and 9000 gives 0.
  const int side = value >= kHalfDeflection ? 1 : value <= -kHalfDeflection ? -1 : 0;
  SetStick(axis, side);
}

void GamepadKeys::SetStick(int axis, int side) {
  int& current = stickSide_[static_cast<std::size_t>(axis)];
  if (current == side) return;
  // The old arrow goes up before the new one goes down, so a flick from left to right never holds
  // both.
  if (current != 0) emit_(StickKey(axis, current), false);
  current = side;
  if (side != 0) emit_(StickKey(axis, side), true);
}

void GamepadKeys::ReleaseAll() {
  SetStick(0, 0);
  SetStick(1, 0);
}

}  // namespace plat
