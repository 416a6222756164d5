#pragma once
// The touching loop driven by speed instead of spin: ratio = min(1, max(|velocity x|, |velocity y|) /
// _maxVelocity).
#include "presentation/CollisionSoundLoopedVolumeBasedOnAngularVel.hpp"

class CollisionSoundLoopedVolumeBasedVelocity : public CollisionSoundLoopedVolumeBasedOnAngularVel {
 public:
  float _maxVelocity = 1000;

 protected:
  float Ratio() override;
};
