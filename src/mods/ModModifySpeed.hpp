#pragma once
// Curse: `_factor` is added to the snake's speed modifier while the curse lasts.
#include "mods/LevelMod.hpp"

namespace plat {
class FieldReader;
}  // namespace plat

class ModModifySpeed : public LevelMod {
 public:
  float _factor = 1;

  void Apply() override;
  void Remove() override;
  // "_factor".
  void ReadFields(const plat::FieldReader& r);
};
