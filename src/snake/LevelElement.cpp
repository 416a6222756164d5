/*
 * Fades an element's sprites in and out and remembers the running fades. Hide and Show go through
 * the virtual FadeOut and FadeIn, and all fading ends in FadeSprite, which keeps at most one fade
 * per renderer in _fades. FadeIn and FadeOut set the visible flag as soon as the fade is started,
 * so it tells where the element is heading and not what is on screen yet.
 */
#include "snake/LevelElement.hpp"

#include <algorithm>

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"

void LevelElement::Hide() { FadeOut(); }
void LevelElement::Show() { FadeIn(); }

void LevelElement::FadeIn() {
  FadeInSprite(OwnRenderer());
  visible = true;
}

void LevelElement::FadeOut() {
  FadeOutSprite(OwnRenderer());
  visible = false;
}

void LevelElement::FadeInSprite(plat::SpriteRenderer* renderer) { FadeSprite(renderer, 1, 0); }
void LevelElement::FadeOutSprite(plat::SpriteRenderer* renderer) { FadeSprite(renderer, 0, kFadeTime); }

void LevelElement::FadeInSprite(const std::vector<plat::SpriteRenderer*>& renderers) {
  for (plat::SpriteRenderer* r : renderers) FadeInSprite(r);
}

void LevelElement::FadeOutSprite(const std::vector<plat::SpriteRenderer*>& renderers) {
  for (plat::SpriteRenderer* r : renderers) FadeOutSprite(r);
}

void LevelElement::FadeSprite(plat::SpriteRenderer* renderer, float alpha, float delay) {
  if (!renderer) return;
  const plat::Ref<plat::SpriteRenderer> target(renderer);
  // The predicate also kills the renderer's old fade before its entry goes. Entries of other
  // renderers whose tween is no longer active are dropped in the same pass, so the list does not
  // grow.
  std::erase_if(_fades, [&](const auto& fade) {
    if (fade.first == target) plat::Tweens::Kill(fade.second);
    return fade.first == target || !plat::Tweens::IsActive(fade.second);
  });
  _fades.emplace_back(target, plat::Tweens::Fade(renderer, alpha, kFadeTime).Delay(delay).handle());
}

plat::SpriteRenderer* LevelElement::OwnRenderer() const { return object().GetComponent<plat::SpriteRenderer>(); }

void LevelElement::ReadFields(const plat::FieldReader& r) {
  r.Read("xPos", xPos);
  r.Read("yPos", yPos);
  r.Read("levelSize", levelSize);
  r.Read("visible", visible);
}
