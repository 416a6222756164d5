#pragma once
// How long an animation takes and when it begins: a fixed duration, or a fresh random one per read
// (decorative jiggles), plus a delay. Shared by interface elements, faders and camera moves.
#include "platform/core/Math.h"
#include "platform/scene/Assets.h"

class AnimationTimingData : public plat::DataAsset {
 public:
  AnimationTimingData() = default;
  AnimationTimingData(float seconds, float delaySeconds) : _time(seconds), delay(delaySeconds) {}

  float _time = 0.3f;
  bool _randomTime = false;
  plat::Vec2 _randomTimeRange{0.3f, 0.3f};
  float delay = 0;

  // The duration: with _randomTime a new uniform draw from the range (engine generator, both ends
  // included) on every call, so callers that need one value read it once.
  float time() const;
  float GetTimePlusDelay() const { return time() + delay; }

  // Negative times are reported and read as 0: a tween cannot run backwards in time.
  void ReadFields(const plat::FieldReader& r) override;
};
