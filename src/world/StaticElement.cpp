/*
 * Lets a fixed element carry a separate wall side that fades together with it. Both fades gather
 * the side's renderers afresh, so children added to it since are included, and then run the base
 * fade.
 */
#include "world/StaticElement.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"

void StaticElement::SetSprite(plat::SpritePtr sprite) {
  if (plat::SpriteRenderer* r = _replaceableSprite.get()) r->SetSprite(std::move(sprite));
}

void StaticElement::FadeIn() {
  FadeInSprite(GetWallSideRenderers());
  HitableElement::FadeIn();
}

void StaticElement::FadeOut() {
  FadeOutSprite(GetWallSideRenderers());
  HitableElement::FadeOut();
}

void StaticElement::AttachWallSide(plat::Component* side) {
  wallSide = plat::Ref<plat::Component>(side);
  // Parenting makes the side follow this element; null only clears the reference.
  if (side) side->object().SetParent(&object(), true);
}

std::vector<plat::SpriteRenderer*> StaticElement::GetWallSideRenderers() const {
  std::vector<plat::SpriteRenderer*> out;
  plat::Component* side = wallSide.get();
  if (!side) return out;
  // The search starts at the side's children, so a renderer on the side object itself is not
  // collected.
  for (const auto& child : side->object().children())
    for (plat::SpriteRenderer* r : child->GetComponentsInChildren<plat::SpriteRenderer>(true)) out.push_back(r);
  return out;
}

void StaticElement::ReadFields(const plat::FieldReader& r) {
  HitableElement::ReadFields(r);
  r.ReadRef("wallSide", wallSide);
  r.ReadRef("_replaceableSprite", _replaceableSprite);
}
