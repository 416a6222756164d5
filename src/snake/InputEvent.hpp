#pragma once
// One recognised input: a direction and whether the gesture is still going on. Copied by value.
#include "snake/GenericControlScheme.hpp"

struct InputEvent {
  using Direction = GenericControlScheme::Direction;
  using InputType = GenericControlScheme::InputType;

  Direction direction = Direction::NONE;
  InputType inputType = InputType::MOVE;

  constexpr InputEvent() = default;
  constexpr InputEvent(Direction direction, InputType dragType) : direction(direction), inputType(dragType) {}

  // Full value equality (both fields). Turn logic compares directions through
  // GenericControlScheme::IsSameDirection, which ignores the input type.
  constexpr bool operator==(const InputEvent&) const = default;
};
