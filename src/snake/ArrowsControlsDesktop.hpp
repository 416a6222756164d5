#pragma once
// The keyboard's arrow keys: each press is a whole gesture (MOVE, then MOVE_END).
#include "snake/GenericControlScheme.hpp"

class ArrowsControlsDesktop : public GenericControlScheme {
 public:
  void OnUpdate() override;
};
