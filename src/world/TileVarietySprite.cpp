/*
 * Reads a weighted look by sprite name and fetches the sprite only when asked, so reading fields
 * fetches no art.
 */
#include "world/TileVarietySprite.hpp"

#include "platform/render/Sprites.h"
#include "platform/scene/ComponentFactory.h"

plat::SpritePtr TileVarietySprite::GetSprite() const {
  return sprite.empty() ? plat::SpritePtr() : plat::Sprites::Get(sprite);
}

TileVarietySprite TileVarietySprite::FromFields(const plat::FieldReader& r) {
  TileVarietySprite v;
  r.Read("_weight", v._weight);
  plat::ReadSpriteName(r, "sprite", v.sprite);
  return v;
}
