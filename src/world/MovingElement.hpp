#pragma once
// Base of hazards that move about a room. The game has none yet; rooms can name it so a moving
// hazard can land without changing the builder.
#include "snake/HitableElement.hpp"

class MovingElement : public HitableElement {
 public:
  void CharacterHit(SnakeMover& snake) override = 0;
};
