/*
 * Moves a graphic's colour to the swatch of the requested direction, at once or through a tracked
 * tween.
 */
#include "ui/UIColorFadeAnimation.hpp"

#include "platform/scene/Assets.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "ui/ColorSwatch.hpp"
#include "ui/UIShowHideAnimation.hpp"

void UIColorFadeAnimation::FadeTo(const ColorSwatch* swatch, const AnimationInfo& info) {
  // Earlier tweens stop before the checks, so a play without a swatch or graphic still ends them,
  // and an instant colour is not overwritten by an old tween.
  KillOwnTweens();
  UIShowHideAnimation* element = GetShowHideAnimation();
  plat::Graphic* g = element ? element->GetGraphic() : nullptr;
  if (!g || !swatch) return;
  if (info.IsInstant()) {
    g->SetColor(swatch->color);
    return;
  }
  plat::TweenBuilder tween = plat::Tweens::Color(g, swatch->color, info.GetAnimationTime());
  info.SetupTween(tween, Debug());
  Track(tween);
}

void UIColorFadeAnimation::ReadFields(const plat::FieldReader& r) {
  UIAnimationComponent::ReadFields(r);
  r.ReadAsset("showSwatch", showSwatch);
  r.ReadAsset("hideSwatch", hideSwatch);
}
