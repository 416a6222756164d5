#pragma once
// A walkable cell. Nothing reacts to touching it; the floor tile map only sets its look.
#include "platform/core/Handle.h"
#include "platform/render/SpriteRenderer.h"
#include "snake/LevelElement.hpp"
#include "world/IHaveReplaceableSprite.hpp"

class Floor : public LevelElement, public IHaveReplaceableSprite {
 public:
  plat::Ref<plat::SpriteRenderer> _spriteRenderer;

  void SetSprite(plat::SpritePtr sprite) override;
  // _spriteRenderer {"ref"}.
  void ReadFields(const plat::FieldReader& r) override;
};
