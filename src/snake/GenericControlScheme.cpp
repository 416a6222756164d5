/*
 * Wraps recognised directions into InputEvent values for the listeners of OnSwipe, and supplies
 * the direction arithmetic that turn logic needs. The helpers are static and keep no state.
 */
#include "snake/GenericControlScheme.hpp"

// Defined here, where InputEvent is complete; the class body in the header declares OnSwipe with
// InputEvent only forward-declared.
GenericControlScheme::GenericControlScheme() = default;
GenericControlScheme::~GenericControlScheme() = default;

void GenericControlScheme::DispatchEvent(Direction direction, InputType dragType) {
  OnSwipe.Raise(InputEvent(direction, dragType));
}

plat::Vec2 GenericControlScheme::GetDirectionVector(Direction direction) {
  switch (direction) {
    case Direction::LEFT:
      return {-1, 0};
    case Direction::RIGHT:
      return {1, 0};
    case Direction::UP:
      return {0, 1};
    case Direction::DOWN:
      return {0, -1};
    default:
      return {0, 0};
  }
}

// NONE matches no pair, so a snake without a direction yet can accept a first turn either way.
bool GenericControlScheme::IsCounterDirection(const InputEvent& event1, const InputEvent& event2) {
  const Direction a = event1.direction, b = event2.direction;
  return (a == Direction::DOWN && b == Direction::UP) || (a == Direction::UP && b == Direction::DOWN) ||
         (a == Direction::LEFT && b == Direction::RIGHT) || (a == Direction::RIGHT && b == Direction::LEFT);
}

bool GenericControlScheme::IsSameDirection(const InputEvent& event1, const InputEvent& event2) {
  return event1.direction == event2.direction;
}

// NONE comes back unchanged, and reversing twice gives the direction passed in.
GenericControlScheme::Direction GenericControlScheme::ReverseInput(Direction direction) {
  switch (direction) {
    case Direction::LEFT:
      return Direction::RIGHT;
    case Direction::RIGHT:
      return Direction::LEFT;
    case Direction::UP:
      return Direction::DOWN;
    case Direction::DOWN:
      return Direction::UP;
    default:
      return direction;
  }
}
