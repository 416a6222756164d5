/*
 * Connects an effect to the UIShowHideAnimation it accompanies. Prepare subscribes to the
 * element's show and hide events; each event is turned into an AnimationInfo and passed to the
 * subclass's play method. Tweens the subclass starts go through Track, which records them both
 * here, for KillOwnTweens, and with the element.
 */
#include "ui/UIAnimationComponent.hpp"

#include <algorithm>

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "ui/AnimationEasingData.hpp"
#include "ui/UIShowHideAnimation.hpp"

void UIAnimationComponent::OnCreate() { Prepare(GetShowHideAnimation()); }

void UIAnimationComponent::Prepare(UIShowHideAnimation* animation) {
  if (!animation) return;
  // The given element replaces the stored one, so GetShowHideAnimation and Track use the element
  // whose events are heard.
  _uiShowHideAnimation = plat::Ref<UIShowHideAnimation>(animation);
  animation->OnShow.SubscribeOnce(this, &UIAnimationComponent::OnShow);
  animation->OnHide.SubscribeOnce(this, &UIAnimationComponent::OnHide);
}

UIShowHideAnimation* UIAnimationComponent::GetShowHideAnimation() {
  if (_uiShowHideAnimation.IsEmpty())
    _uiShowHideAnimation = plat::Ref<UIShowHideAnimation>(object().GetComponent<UIShowHideAnimation>());
  return _uiShowHideAnimation.get();
}

void UIAnimationComponent::OnShow(bool instant, float addedDelay, AnimationTimingData* timing,
                                  AnimationEasingData* easing) {
  // Start values have to be captured before the effect plays, since playing may change what would
  // be captured.
  EnsureStarted();
  PlayShowAnimation(AnimationInfo(timing, GetEasing(easing, _customEasingData), timeRange, instant, addedDelay, false,
                                  _flipRangeOnHide));
}

void UIAnimationComponent::OnHide(bool instant, float addedDelay, AnimationTimingData* timing,
                                  AnimationEasingData* easing) {
  EnsureStarted();
  // A custom hide easing wins over the one the event passes; the show uses its own custom field,
  // so the two directions can differ.
  PlayHideAnimation(AnimationInfo(timing, GetEasing(easing, _customHideEasingData), timeRange, instant, addedDelay,
                                  true, _flipRangeOnHide));
}

bool UIAnimationComponent::KillOwnTweens() {
  bool killed = false;
  // Kill stands on the left of the || so that it runs for every handle; the other way round, the
  // first success would skip the rest.
  for (plat::TweenHandle h : _ownTweens) killed = plat::Tweens::Kill(h) || killed;
  _ownTweens.clear();
  return killed;
}

void UIAnimationComponent::Track(plat::TweenBuilder& tween) {
  tween.RealTime();
  const plat::TweenHandle h = tween.handle();
  // An empty handle refers to no tween, so it is neither kept nor registered.
  if (h.IsEmpty()) return;
  _ownTweens.push_back(h);
  if (UIShowHideAnimation* element = GetShowHideAnimation()) element->AddTween(h);
}

bool UIAnimationComponent::Debug() {
  const UIShowHideAnimation* element = GetShowHideAnimation();
  return element && element->debug;
}

void UIAnimationComponent::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("_uiShowHideAnimation", _uiShowHideAnimation);
  r.Read("timeRange", timeRange);
  r.Read("_flipRangeOnHide", _flipRangeOnHide);
  r.ReadAsset("_customEasingData", _customEasingData);
  r.ReadAsset("_customHideEasingData", _customHideEasingData);
}
