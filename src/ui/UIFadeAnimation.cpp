/*
 * Sends one alpha value to one graphic or a whole subtree, at once or through one tween per
 * graphic. Targets are collected anew on each play, so children added since the last one are
 * included.
 */
#include "ui/UIFadeAnimation.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "ui/UIShowHideAnimation.hpp"

std::vector<plat::Graphic*> UIFadeAnimation::Targets() {
  if (fadeChildren) return object().GetComponentsInChildren<plat::Graphic>(true);
  UIShowHideAnimation* element = GetShowHideAnimation();
  // Without a show/hide element the graphic on this object is used; an element that has no graphic
  // yields an empty list, and the fade does nothing.
  plat::Graphic* g = element ? element->GetGraphic() : object().GetComponent<plat::Graphic>();
  if (!g) return {};
  return {g};
}

void UIFadeAnimation::FadeTo(float alpha, const AnimationInfo& info) {
  KillOwnTweens();
  const std::vector<plat::Graphic*> targets = Targets();
  if (info.IsInstant()) {
    for (plat::Graphic* g : targets) g->SetColor(g->GetColor().WithAlpha(alpha));
    return;
  }
  // One draw of a random timing for all children, so they fade together.
  const float duration = info.GetAnimationTime();
  const float delay = info.GetDelay();
  const bool debug = Debug();
  for (plat::Graphic* g : targets) {
    plat::TweenBuilder tween = plat::Tweens::Fade(g, alpha, duration);
    info.SetupTween(tween, delay, debug);
    // Each graphic's tween is tracked, so the next FadeTo can stop them all.
    Track(tween);
  }
}

void UIFadeAnimation::ReadFields(const plat::FieldReader& r) {
  UIAnimationComponent::ReadFields(r);
  r.Read("minAlpha", minAlpha);
  r.Read("maxAlpha", maxAlpha);
  r.Read("fadeChildren", fadeChildren);
}
