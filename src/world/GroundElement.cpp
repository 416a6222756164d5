/*
 * Animates a marker made of a picture and a shadow. The references are completed in OnCreate,
 * OnStart plays the entrance, and after that Hide, Show and ShowGlimpse change only the alpha.
 * Alpha fades go through FadeBoth, which records their handles so that KillAlphaTweens can stop
 * them.
 */
#include "world/GroundElement.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"

void GroundElement::OnCreate() {
  if (!graphic)
    if (auto found = object().GetComponentsInChildren<GroundGraphic>(true); !found.empty())
      graphic = plat::Ref<GroundGraphic>(found.front());
  if (!shadow)
    if (auto found = object().GetComponentsInChildren<GroundShadow>(true); !found.empty())
      shadow = plat::Ref<GroundShadow>(found.front());
}

plat::SpriteRenderer* GroundElement::GraphicRenderer() const {
  GroundGraphic* g = graphic.get();
  return g ? g->GetRenderer() : nullptr;
}

plat::SpriteRenderer* GroundElement::ShadowRenderer() const {
  GroundShadow* s = shadow.get();
  return s ? s->GetRenderer() : nullptr;
}

void GroundElement::OnStart() {
  for (plat::SpriteRenderer* r : {GraphicRenderer(), ShadowRenderer()})
    if (r) r->SetColor({1, 1, 1, 0});
  AnimateIn();
}

void GroundElement::KillAlphaTweens() {
  for (const plat::TweenHandle& h : _alphaTweens) plat::Tweens::Kill(h);
  _alphaTweens.clear();
}

// Adds to the running fades without stopping them, which lets ShowGlimpse queue two; a caller that
// wants a fresh start must call KillAlphaTweens first.
void GroundElement::FadeBoth(float alpha, float duration, float delay) {
  for (plat::SpriteRenderer* r : {GraphicRenderer(), ShadowRenderer()})
    if (r) _alphaTweens.push_back(plat::Tweens::Fade(r, alpha, duration).Delay(delay).Ease(plat::Ease::OutCirc));
}

void GroundElement::AnimateIn() {
  KillAlphaTweens();
  for (plat::SpriteRenderer* r : {GraphicRenderer(), ShadowRenderer()})
    if (r) r->SetColor(r->color().WithAlpha(0));
  FadeBoth(1, kTime, kTime);
  if (GroundGraphic* g = graphic.get()) {
    plat::Object& o = g->object();
    // The stored rest position is used, not the current one, so replaying the drop midway does not
    // shift where it lands. Move and scale wait 0.4 and last 0.4 like the fade, so the picture
    // stays transparent until it falls.
    const plat::Vec3 rest = g->GetStartPosition();
    o.transform().SetLocalPosition(rest + plat::Vec3{0, 1, 0});
    plat::Tweens::LocalMove(o, rest, kTime).Delay(kTime).Ease(plat::Ease::OutBounce);
    o.transform().SetLocalScale({1.1f, 2, 1});
    plat::Tweens::Scale(o, plat::Vec3{1, 1, 1}, kTime).Delay(kTime).Ease(plat::Ease::OutBounce);
  }
}

void GroundElement::Hide() {
  KillAlphaTweens();
  FadeBoth(0, kTime, 0);
}

void GroundElement::Show() {
  KillAlphaTweens();
  FadeBoth(1, kTime, 0);
}

void GroundElement::ShowGlimpse() {
  KillAlphaTweens();
  FadeBoth(1, kTime, 0);
  // Both delays count from now: the fade-in runs from 0 to 0.4 and the fade-out from 1.0 to 1.4,
  // leaving 0.6 at full alpha.
  FadeBoth(0, kTime, kGlimpseHold);
}

void GroundElement::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("graphic", graphic);
  r.ReadRef("shadow", shadow);
}
