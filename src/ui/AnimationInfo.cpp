/*
 * Works out when an effect starts and how long it lasts from its share of the element's duration,
 * and puts the delay and easing on the tween.
 */
#include "ui/AnimationInfo.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/Log.h"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"

float AnimationInfo::GetDelay() const {
  if (_instant || !_timingData) return 0;
  const float base = _addedDelay + _timingData->delay;
  // Mirrored start: with a time of 2 s and a range of 0 to 0.25, the show starts at 0 and the hide
  // at 2 * 0.75 = 1.5 s, ending at 2 s, each after the base delay.
  if (_isHideAnimation && _flipTimeRange) return base + _timingData->time() * (1 - _timeRange.y);
  return base + _timingData->time() * _timeRange.x;
}

float AnimationInfo::GetAnimationTime() const {
  if (_instant || !_timingData) return 0;
  return std::max(0.0f, _timingData->time() * (_timeRange.y - _timeRange.x));
}

void AnimationInfo::SetupTween(plat::TweenBuilder& tween, bool debug) const { SetupTween(tween, GetDelay(), debug); }

void AnimationInfo::SetupTween(plat::TweenBuilder& tween, float delay, bool debug) const {
  if (debug) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, delay).ptr;
    plat::Log::Info("Setting up tween, delay is: " + std::string(text, end));
  }
  tween.Delay(delay);
  if (_easingData) _easingData->SetEaseOnTween(tween);
}
