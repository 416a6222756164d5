#pragma once
// One weighted look of a tile. The weights of one tile are authored to add up to 1.
#include <string>

#include "platform/render/Sprite.h"

namespace plat {
class FieldReader;
}

class TileVarietySprite {
 public:
  float _weight = 1;
  std::string sprite;  // the sprite's name in the art catalogue

  float GetWeight() const { return _weight; }
  // The sprite itself (loaded on first use); none for an empty name or a missing sprite.
  plat::SpritePtr GetSprite() const;

  // {"_weight": w, "sprite": {"asset": name}}
  static TileVarietySprite FromFields(const plat::FieldReader& r);
};
