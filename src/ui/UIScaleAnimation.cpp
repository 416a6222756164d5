/*
 * Sets one factor on all three axes, or tweens to it, once this component's earlier tweens are
 * killed.
 */
#include "ui/UIScaleAnimation.hpp"

#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

void UIScaleAnimation::ScaleTo(float s, const AnimationInfo& info) {
  KillOwnTweens();
  if (info.IsInstant()) {
    transform().SetLocalScale({s, s, s});
    return;
  }
  plat::TweenBuilder tween = plat::Tweens::Scale(object(), s, info.GetAnimationTime());
  info.SetupTween(tween, Debug());
  Track(tween);
}
