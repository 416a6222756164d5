/*
 * Plays the hit sound, then passes itself to Die as the cause.
 */
#include "world/WallElement.hpp"

#include "snake/SnakeMover.hpp"

void WallElement::CharacterHit(SnakeMover& snake) {
  PlayHitSound();
  snake.Die(this);
}
