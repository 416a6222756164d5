#pragma once
// Base of every animated component: start/end notifications and the timing and easing it plays
// with. Unset timing or easing falls back to the project defaults (UI::settings()).
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenBuilder.h"

namespace plat {
class FieldReader;
}

class AnimationEasingData;
class AnimationTimingData;

class BaseAnimation : public plat::Component {
 public:
  plat::Event<> OnAnimationStart;
  plat::Event<> OnAnimationEnd;
  bool isAnimating = false;
  AnimationTimingData* _timingData = nullptr;
  AnimationEasingData* _easingData = nullptr;

  void SetTimingData(AnimationTimingData* timing) { _timingData = timing; }
  void SetEasingData(AnimationEasingData* easing) { _easingData = easing; }
  // Never none: own data, else the project default.
  AnimationTimingData* GetTimingData() const;
  AnimationEasingData* GetEasingData() const;
  void SetEaseOnTween(plat::TweenBuilder& tween) const;

  // Interface animations run on real time (interface timers); world ones on game time. A tween
  // and the delayed call that waits for it always share this clock.
  virtual bool UsesRealTime() const { return false; }
  // Authored fields. Its own timing and easing ("_timingData", "_easingData": assets).
  // The settings a template file authors, by member name; a subclass reads its base's first.
  virtual void ReadFields(const plat::FieldReader& r);

 protected:
  BaseAnimation() = default;
};
