#pragma once
// Base of the effects that sit next to a UIShowHideAnimation and play its show and hide. Each
// effect keeps its own tweens and stops only those before it sets or tweens a new end value, so a
// show that interrupts a hide (or an instant set that follows a delayed tween) ends where it should,
// and effects sharing one node never stop each other.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenBuilder.h"
#include "platform/tween/TweenHandle.h"
#include "ui/AnimationInfo.hpp"

namespace plat {
class FieldReader;
}

class AnimationEasingData;
class AnimationTimingData;
class UIShowHideAnimation;

class UIAnimationComponent : public plat::Component {
 public:
  plat::Ref<UIShowHideAnimation> _uiShowHideAnimation;
  plat::Vec2 timeRange{0, 1};
  bool _flipRangeOnHide = true;
  AnimationEasingData* _customEasingData = nullptr;
  AnimationEasingData* _customHideEasingData = nullptr;

  // Subscribes to the element on its own object (once, however often it is prepared).
  void OnCreate() override;

  // Listens to the element's OnShow and OnHide (once).
  virtual void Prepare(UIShowHideAnimation* animation);
  virtual void PlayShowAnimation(const AnimationInfo& animationInfo) = 0;
  virtual void PlayHideAnimation(const AnimationInfo& animationInfo) = 0;

  void OnShow(bool instant, float addedDelay, AnimationTimingData* timing, AnimationEasingData* easing);
  void OnHide(bool instant, float addedDelay, AnimationTimingData* timing, AnimationEasingData* easing);

  static AnimationEasingData* GetEasing(AnimationEasingData* easingData, AnimationEasingData* customEasingData) {
    return customEasingData ? customEasingData : easingData;
  }
  UIShowHideAnimation* GetShowHideAnimation();
  // The settings a template file authors, by member name; a subclass reads its base's first.
  virtual void ReadFields(const plat::FieldReader& r);

 protected:
  UIAnimationComponent() = default;

  // Effects that capture start values do it here, once, on first use or at their start.
  virtual void EnsureStarted() {}
  // Stops this effect's own running tweens.
  bool KillOwnTweens();
  // Keeps the tween as this effect's own (and registers it with the element); sets it on real
  // time, as every interface animation runs.
  void Track(plat::TweenBuilder& tween);
  bool Debug();

 private:
  std::vector<plat::TweenHandle> _ownTweens;
};
