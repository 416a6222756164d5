#pragma once
// A plain wall cell: the snake dies on it.
#include "world/StaticElement.hpp"

class WallElement : public StaticElement {
 public:
  void CharacterHit(SnakeMover& snake) override;
};
