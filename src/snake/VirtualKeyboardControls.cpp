/*
 * Sends both halves of a gesture at once, MOVE first.
 */
#include "snake/VirtualKeyboardControls.hpp"

void VirtualKeyboardControls::Press(Direction direction) {
  DispatchEvent(direction, InputType::MOVE);
  DispatchEvent(direction, InputType::MOVE_END);
}
