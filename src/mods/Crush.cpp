/*
 * Turns on the snake's crusher mode, or does nothing while snakeMover is empty.
 */
#include "mods/Crush.hpp"

#include "snake/SnakeMover.hpp"

void Crush::Apply() {
  if (SnakeMover* snake = snakeMover.get()) snake->SetCrusher(true);
}
