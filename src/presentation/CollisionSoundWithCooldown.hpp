#pragma once
// A knock when the body touches something: a random variation at a random pitch, at most once per
// _cooldownTime seconds (time since the scene loaded).
#include <limits>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "presentation/CollisionSoundBase.hpp"

class CollisionSoundWithCooldown : public CollisionSoundBase {
 public:
  std::vector<plat::Ref<plat::AudioSource>> _sounds;
  float _cooldownTime = 0;
  float _pitchMin = 1;
  float _pitchMax = 1;

 protected:
  void CollisionStart() override;

 private:
  double _lastPlay = -std::numeric_limits<double>::infinity();  // the first touch always sounds
};
