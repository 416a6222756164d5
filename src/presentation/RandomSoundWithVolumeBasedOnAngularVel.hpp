#pragma once
// A random knock whose loudness follows a body's spin: Play() plays one of the sources at volume
// ratio x 0.1, ratio = min(1, |angular velocity| / _maxAngularVel).
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/physics/Body2D.h"
#include "platform/scene/Component.h"

class RandomSoundWithVolumeBasedOnAngularVel : public plat::Component {
 public:
  static constexpr float kVolumeScale = 0.1f;

  std::vector<plat::Ref<plat::AudioSource>> _sounds;
  plat::Ref<plat::Body2D> _rigidbody;  // looked up on this object when not set
  float _maxAngularVel = 1000;

  // The source played, or none.
  plat::AudioSource* Play();
};
