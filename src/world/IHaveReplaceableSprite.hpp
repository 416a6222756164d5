#pragma once
// An element whose look a tile map sets (the set-only `Sprite` property).
#include "platform/render/Sprite.h"

class IHaveReplaceableSprite {
 public:
  virtual ~IHaveReplaceableSprite() = default;
  virtual void SetSprite(plat::SpritePtr sprite) = 0;
};
