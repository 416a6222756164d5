/*
 * Looks up timing and easing afresh at each call, so data set later is used from the next call on.
 */
#include "ui/BaseAnimation.hpp"

#include "ui/AnimationEasingData.hpp"
#include "ui/UI.hpp"

AnimationTimingData* BaseAnimation::GetTimingData() const {
  return _timingData ? _timingData : UI::DefaultTimingData();
}

AnimationEasingData* BaseAnimation::GetEasingData() const {
  return _easingData ? _easingData : UI::DefaultEasingData();
}

void BaseAnimation::SetEaseOnTween(plat::TweenBuilder& tween) const { GetEasingData()->SetEaseOnTween(tween); }
