#pragma once
// What one effect plays for one show or hide: the element's timing and easing, the part of the
// duration the effect uses (timeRange, 0..1) and the extra delay of a staggered call. With
// flipping, a hide plays the range mirrored, so an effect that comes early in the show leaves
// late in the hide.
#include "platform/core/Math.h"
#include "platform/tween/TweenBuilder.h"

class AnimationEasingData;
class AnimationTimingData;

class AnimationInfo {
 public:
  AnimationInfo() = default;
  AnimationInfo(AnimationTimingData* timing, AnimationEasingData* easing, plat::Vec2 timeRange, bool instant,
                float addedDelay, bool isHideAnimation, bool flipTimeRange)
      : _timingData(timing),
        _easingData(easing),
        _timeRange(timeRange),
        _instant(instant),
        _addedDelay(addedDelay),
        _isHideAnimation(isHideAnimation),
        _flipTimeRange(flipTimeRange) {}

  AnimationTimingData* _timingData = nullptr;
  AnimationEasingData* _easingData = nullptr;
  plat::Vec2 _timeRange{0, 1};
  bool _instant = false;
  float _addedDelay = 0;
  bool _isHideAnimation = false;
  bool _flipTimeRange = false;

  // 0 when instant. A random timing draws anew on every call.
  float GetDelay() const;
  // 0 when instant; never negative (a reversed range plays nothing rather than backwards).
  float GetAnimationTime() const;
  bool IsInstant() const { return _instant; }
  // Delay from GetDelay() (logged with debug) and the ease or curve of the easing.
  void SetupTween(plat::TweenBuilder& tween, bool debug) const;
  // The same with a delay the caller drew once (effects that drive several tweens together).
  void SetupTween(plat::TweenBuilder& tween, float delay, bool debug) const;
};
