/*
 * Finds the snake in the scene and adds the three move skips; without a snake nothing happens.
 */
#include "mods/LevelMod.hpp"

#include "platform/scene/Engine.h"
#include "snake/SnakeMover.hpp"

SnakeMover* LevelMod::Snake() { return plat::FindFirst<SnakeMover>(); }

void LevelMod::Apply() {
  if (SnakeMover* snake = Snake()) snake->AddMoveSkips(kApplyMoveSkips);
}
