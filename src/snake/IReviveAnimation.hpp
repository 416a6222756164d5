#pragma once
#include "platform/core/Math.h"

// Something that animates a revive: the head, the tail, its links and the ground marker at the spot.
class IReviveAnimation {
 public:
  virtual ~IReviveAnimation() = default;
  virtual void PlayReviveAnimation() = 0;
  virtual void AfterReviveAnimationDone(plat::Vec3 newPos) = 0;
};
