#pragma once
// Curse: the snake's controls are reversed, and `_speedfactor` is added to its speed modifier.
#include "mods/LevelMod.hpp"

namespace plat {
class FieldReader;
}  // namespace plat

class ModReverseControl : public LevelMod {
 public:
  float _speedfactor = 1;

  void Apply() override;
  void Remove() override;
  // "_speedfactor".
  void ReadFields(const plat::FieldReader& r);
};
