#pragma once
// Adds its factor to the snake's speed modifier (the multiplier is 1 + the modifiers).
#include "mods/CharacterMod.hpp"

namespace plat {
class FieldReader;
}  // namespace plat

class PermaModifySpeed : public CharacterMod {
 public:
  float _factor = 0.9f;

  void Apply() override;
  void Remove() override;
  // _factor.
  void ReadFields(const plat::FieldReader& r);
};
