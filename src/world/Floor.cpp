/*
 * Passes a new sprite on to the cell's renderer and does nothing when no renderer is set.
 */
#include "world/Floor.hpp"

#include "platform/scene/Assets.h"

void Floor::SetSprite(plat::SpritePtr sprite) {
  if (plat::SpriteRenderer* r = _spriteRenderer.get()) r->SetSprite(std::move(sprite));
}

void Floor::ReadFields(const plat::FieldReader& r) {
  LevelElement::ReadFields(r);
  r.ReadRef("_spriteRenderer", _spriteRenderer);
}
