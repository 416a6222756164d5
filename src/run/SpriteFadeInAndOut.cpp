#include "run/SpriteFadeInAndOut.hpp"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"

void SpriteFadeInAndOut::Show() { FadeTo(1); }

void SpriteFadeInAndOut::Hide() { FadeTo(0); }

void SpriteFadeInAndOut::OnDestroy() {
  plat::Tweens::Kill(_fade);
  ShowHide::OnDestroy();
}

void SpriteFadeInAndOut::FadeTo(float alpha) {
  if (!sprite) sprite = plat::Ref<plat::SpriteRenderer>(object().GetComponent<plat::SpriteRenderer>());
  plat::SpriteRenderer* s = sprite.get();
  if (!s) return;
  // Only the latest fade counts: a quick change of state turns the sprite around from where it is.
  plat::Tweens::Kill(_fade);
  _fade = plat::Tweens::Fade(s, alpha, kFadeTime);
}

void SpriteFadeInAndOut::ReadFields(const plat::FieldReader& r) {
  ShowHide::ReadFields(r);
  r.ReadRef("sprite", sprite);
}
