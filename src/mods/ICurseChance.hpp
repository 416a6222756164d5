#pragma once
// What a power-up needs from the curses: a change to the chance that a newly entered room is cursed.
// The curse manager implements it.
class ICurseChance {
 public:
  virtual ~ICurseChance() = default;
  virtual void ModifyChance(float by) = 0;
};
