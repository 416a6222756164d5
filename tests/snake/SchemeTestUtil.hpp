/*
 * Turns swipe events into short strings such as "MOVE LEFT", so a test can compare a whole
 * sequence with one list. The recorder subscribes to a scheme and appends one string per event, in
 * the order they are raised.
 */
#pragma once
// Shared by the control tests: readable event names and a recorder for a scheme's OnSwipe.
#include <string>
#include <vector>

#include "platform/core/Owner.h"
#include "snake/GenericControlScheme.hpp"

inline std::string DirectionText(GenericControlScheme::Direction d) {
  switch (d) {
    case GenericControlScheme::Direction::NONE:
      return "NONE";
    case GenericControlScheme::Direction::LEFT:
      return "LEFT";
    case GenericControlScheme::Direction::RIGHT:
      return "RIGHT";
    case GenericControlScheme::Direction::UP:
      return "UP";
    case GenericControlScheme::Direction::DOWN:
      return "DOWN";
  }
  // A value outside the enum still prints: 9 gives "?9".
  return "?" + std::to_string(static_cast<int>(d));
}

inline std::string EventText(const InputEvent& e) {
  return std::string(e.inputType == GenericControlScheme::InputType::MOVE ? "MOVE " : "MOVE_END ") +
         DirectionText(e.direction);
}

struct SwipeRecorder {
  // The listener captures this recorder's address, so don't move it once attached.
  plat::LifetimeToken token;
  std::vector<std::string> events;
  void Attach(GenericControlScheme& scheme) {
    scheme.OnSwipe.Subscribe(token, plat::ListenerKey("record"),
                             [this](InputEvent e) { events.push_back(EventText(e)); });
  }
};
