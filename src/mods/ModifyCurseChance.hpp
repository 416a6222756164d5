#pragma once
// Changes the chance that a newly entered room is cursed, through whoever decides the curses. Without
// one in the scene the power-up has nothing to change.
#include "mods/CharacterMod.hpp"

namespace plat {
class FieldReader;
}  // namespace plat

class ModifyCurseChance : public CharacterMod {
 public:
  float modifyByValue = -0.2f;

  void Apply() override;
  // modifyByValue.
  void ReadFields(const plat::FieldReader& r);
};
