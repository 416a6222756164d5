#pragma once
// The tail grows at half the rate: every second unit of length adds no link.
#include "mods/CharacterMod.hpp"

class DontGrowFromX : public CharacterMod {
 public:
  static constexpr float kGrowRate = 0.5f;
  void Apply() override;
};
