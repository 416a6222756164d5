/*
 * Drops a mod onto its link, then keeps its sprites as visible as the link's picture.
 */
#include "mods/CharacterMod.hpp"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "snake/SnakeTailLink.hpp"

void CharacterMod::AnimateIn() {
  transform().SetLocalPosition({0, kAnimateInFrom, 0});
  plat::Tweens::LocalMove(object(), {0, kRestHeight, 0}, kAnimateInTime);
}

void CharacterMod::OnLateUpdate() {
  const SnakeTailLink* link = tailSegment.get();
  const plat::SpriteRenderer* picture = link ? link->tailGraphic.get() : nullptr;
  // _shown is the state last applied, so the sprites are walked only on a change; without a link
  // or picture they stay as they are.
  if (!picture || picture->enabled() == _shown) return;
  _shown = picture->enabled();
  for (plat::SpriteRenderer* r : object().GetComponentsInChildren<plat::SpriteRenderer>(true)) r->SetEnabled(_shown);
}
