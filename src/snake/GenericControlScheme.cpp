/*
 * Passes recognised directions on to OnSwipe listeners and compares directions using the grid's
 * own helpers.
 */
#include "snake/GenericControlScheme.hpp"

GenericControlScheme::GenericControlScheme() = default;
GenericControlScheme::~GenericControlScheme() = default;

void GenericControlScheme::DispatchEvent(Direction direction, InputType dragType) {
  // Asked anew for each event, so a block that begins after a MOVE also swallows the MOVE_END of
  // that gesture.
  if (IsInputBlocked()) return;
  OnSwipe.Raise(InputEvent(direction, dragType));
}

plat::Vec2 GenericControlScheme::GetDirectionVector(Direction direction) { return VectorOf(direction); }

bool GenericControlScheme::IsCounterDirection(const InputEvent& event1, const InputEvent& event2) {
  // Unknown values and NONE are their own opposite; a real direction never is.
  const Direction opposite = Opposite(event1.direction);
  // LEFT against RIGHT is true; without the first test, NONE against NONE would count as a counter
  // pair.
  return opposite != event1.direction && opposite == event2.direction;
}

bool GenericControlScheme::IsSameDirection(const InputEvent& event1, const InputEvent& event2) {
  return event1.direction == event2.direction;
}

Direction GenericControlScheme::ReverseInput(Direction direction) { return Opposite(direction); }
