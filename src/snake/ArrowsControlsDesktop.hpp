#pragma once
// The keyboard's arrow keys: each press is a whole gesture (MOVE, then MOVE_END).
#include <functional>

#include "snake/GenericControlScheme.hpp"

class ArrowsControlsDesktop : public GenericControlScheme {
 public:
  // Set by whoever owns modal interface states (overlays, the state controller): while it answers
  // true, key presses are ignored so they do not steer the snake behind a dialog. Unset: never blocked.
  static inline std::function<bool()> inputBlocked;

  void OnUpdate() override;
};
