#pragma once
// A loop that follows a body's spin: volume = ratio x the source's volume when it starts, with ratio =
// min(1, |angular velocity| / _maxAngularVel); with the low-pass on, the cut-off opens from 1500 Hz
// (still) to 5000 Hz (at full speed).
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body2D.h"
#include "platform/scene/Component.h"

class LoopedSoundBasedOnAngularVel : public plat::Component {
 public:
  plat::Ref<plat::Body2D> _rigidbody;   // looked up on this object when not set
  plat::Ref<plat::AudioSource> _sound;  // looked up on this object when not set
  float _maxAngularVel = 1000;
  bool _lowPassFilter = false;

  void OnStart() override;
  void OnUpdate() override;

 private:
  float _startVolume = 1;
};
