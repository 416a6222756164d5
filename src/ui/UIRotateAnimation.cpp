/*
 * Rotates the object between a remembered home rotation and a randomly offset hidden one. Both
 * play methods make sure the home rotation is recorded before RotateTo changes anything.
 */
#include "ui/UIRotateAnimation.hpp"

#include "platform/core/Random.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

void UIRotateAnimation::EnsureStarted() {
  // Recording happens once; a second pass after a hide would take the turned rotation for home.
  if (_started) return;
  _started = true;
  _startRotation = transform().localEulerAngles();
}

void UIRotateAnimation::PlayShowAnimation(const AnimationInfo& animationInfo) {
  EnsureStarted();
  RotateTo(_startRotation, animationInfo);
}

void UIRotateAnimation::PlayHideAnimation(const AnimationInfo& animationInfo) {
  EnsureStarted();
  plat::Random& random = plat::EngineRandom();
  const float x = random.Range(minHideRotateAmount.x, maxHideRotateAmount.x);
  const float y = random.Range(minHideRotateAmount.y, maxHideRotateAmount.y);
  const float z = random.Range(minHideRotateAmount.z, maxHideRotateAmount.z);
  // The offset is added to the home rotation, not the current one, so repeated hides do not add
  // up: from a home z of 10, a draw of 90 gives 100 each time.
  RotateTo(_startRotation + plat::Vec3{x, y, z}, animationInfo);
}

void UIRotateAnimation::RotateTo(plat::Vec3 euler, const AnimationInfo& info) {
  KillOwnTweens();
  // Instant plays set the rotation now rather than through a zero-length tween, which would land
  // only in the next tween pass (a frame late when called after it).
  if (info.IsInstant()) {
    transform().SetLocalEulerAngles(euler);
    return;
  }
  plat::TweenBuilder tween = plat::Tweens::LocalRotate(object(), euler, info.GetAnimationTime());
  info.SetupTween(tween, Debug());
  Track(tween);
}

void UIRotateAnimation::ReadFields(const plat::FieldReader& r) {
  UIAnimationComponent::ReadFields(r);
  r.Read("minHideRotateAmount", minHideRotateAmount);
  r.Read("maxHideRotateAmount", maxHideRotateAmount);
}
