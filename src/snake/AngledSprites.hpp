#pragma once
// One picture per direction of travel for a piece of the snake (a skin part's sprite set). With
// useUpForAll the up picture stands for every direction (round pieces that need no turning).
#include "platform/render/Sprite.h"

struct AngledSprites {
  plat::SpritePtr up, down, left, right;
  bool useUpForAll = false;
};
