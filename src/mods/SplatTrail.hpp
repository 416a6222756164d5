#pragma once
// The snake leaves a splat on every cell it starts a move from.
#include "mods/CharacterMod.hpp"

class SplatTrail : public CharacterMod {
 public:
  void Apply() override;
};
