/*
 * Reverses the snake's controls and shifts its speed modifier, undoing both on Remove. The
 * reversal is set on or off, while the speed is a sum that needs equal adding and subtracting.
 */
#include "mods/ModReverseControl.hpp"

#include "platform/scene/Assets.h"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"

void ModReverseControl::Apply() {
  LevelMod::Apply();
  if (SnakeMover* snake = Snake()) {
    snake->ReverseControls(true);
    if (SnakeStats* stats = snake->GetSnakeStats()) stats->AddToSpeedModifier(_speedfactor);
  }
}

void ModReverseControl::Remove() {
  if (SnakeMover* snake = Snake()) {
    snake->ReverseControls(false);
    if (SnakeStats* stats = snake->GetSnakeStats()) stats->AddToSpeedModifier(-_speedfactor);
  }
}

void ModReverseControl::ReadFields(const plat::FieldReader& r) { r.Read("_speedfactor", _speedfactor); }
