#pragma once
// Rooms keep more of their doorways: doorways are removed by chance only while more than twice the
// minimum number of exits are still unused.
#include "mods/CharacterMod.hpp"

class MoreOpenDoors : public CharacterMod {
 public:
  static constexpr float kExitsMultiplier = 2;
  void Apply() override;
};
