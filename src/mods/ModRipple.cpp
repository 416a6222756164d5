/*
 * Switches the ripple on and off, doing nothing when no world effects are found.
 */
#include "mods/ModRipple.hpp"

#include "presentation/IWorldEffects.hpp"

void ModRipple::Apply() {
  LevelMod::Apply();
  if (IWorldEffects* effects = IWorldEffects::Find()) effects->SetRipple(true);
}

void ModRipple::Remove() {
  if (IWorldEffects* effects = IWorldEffects::Find()) effects->SetRipple(false);
}
