#pragma once
// Curse: the picture ripples while it lasts.
#include "mods/LevelMod.hpp"

class ModRipple : public LevelMod {
 public:
  void Apply() override;
  void Remove() override;
};
