/*
 * Supplies the timing and easing an animated component plays with: its own asset when one is set,
 * otherwise the shared default from UI. The choice is made on each call, so nothing is cached
 * here.
 */
#include "ui/BaseAnimation.hpp"

#include "platform/scene/Assets.h"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/UI.hpp"

AnimationTimingData* BaseAnimation::GetTimingData() const {
  return _timingData ? _timingData : UI::DefaultTimingData();
}

AnimationEasingData* BaseAnimation::GetEasingData() const {
  return _easingData ? _easingData : UI::DefaultEasingData();
}

void BaseAnimation::SetEaseOnTween(plat::TweenBuilder& tween) const { GetEasingData()->SetEaseOnTween(tween); }

void BaseAnimation::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("_timingData", _timingData);
  r.ReadAsset("_easingData", _easingData);
}
