/*
 * Adds the factor on Apply and subtracts it on Remove instead of restoring a saved speed, so
 * changes others make in between survive.
 */
#include "mods/ModModifySpeed.hpp"

#include "platform/scene/Assets.h"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"

void ModModifySpeed::Apply() {
  LevelMod::Apply();
  if (SnakeMover* snake = Snake())
    if (SnakeStats* stats = snake->GetSnakeStats()) stats->AddToSpeedModifier(_factor);
}

void ModModifySpeed::Remove() {
  if (SnakeMover* snake = Snake())
    if (SnakeStats* stats = snake->GetSnakeStats()) stats->AddToSpeedModifier(-_factor);
}

void ModModifySpeed::ReadFields(const plat::FieldReader& r) { r.Read("_factor", _factor); }
