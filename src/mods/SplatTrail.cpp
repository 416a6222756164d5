/*
 * Turns on the snake's splatting, if there is a snake.
 */
#include "mods/SplatTrail.hpp"

#include "snake/SnakeMover.hpp"

void SplatTrail::Apply() {
  if (SnakeMover* snake = snakeMover.get()) snake->SetSplatting(true);
}
