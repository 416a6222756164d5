#pragma once
// The snake breaks unstable walls instead of dying on them.
#include "mods/CharacterMod.hpp"

class Crush : public CharacterMod {
 public:
  void Apply() override;
};
