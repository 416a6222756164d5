/*
 * Drives the object's local scale to one uniform value, at once or through a tracked tween.
 */
#include "ui/UIScaleAnimation.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

void UIScaleAnimation::ScaleTo(float s, const AnimationInfo& info) {
  // Stopped even for an instant play, so an older tween cannot change the scale afterwards.
  KillOwnTweens();
  if (info.IsInstant()) {
    transform().SetLocalScale({s, s, s});
    return;
  }
  plat::TweenBuilder tween = plat::Tweens::Scale(object(), s, info.GetAnimationTime());
  info.SetupTween(tween, Debug());
  Track(tween);
}

void UIScaleAnimation::ReadFields(const plat::FieldReader& r) {
  UIAnimationComponent::ReadFields(r);
  r.Read("scale", scale);
  r.Read("hideScale", hideScale);
}
