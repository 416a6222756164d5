#pragma once
// A rolling or scraping loop while the body touches something: louder and higher the faster it spins.
// ratio = min(1, |angular velocity| / _maxAngularVel); pitch = _pitchMin + ratio x (_pitchMax -
// _pitchMin); volume = ratio x the source's volume when it starts.
#include "platform/audio/AudioSource.h"
#include "presentation/CollisionSoundBase.hpp"

class CollisionSoundLoopedVolumeBasedOnAngularVel : public CollisionSoundBase {
 public:
  plat::Ref<plat::Body2D> _speedRigibody;  // whose speed counts; the collision body when not set
  float _maxAngularVel = 1000;
  float _pitchMin = 1;
  float _pitchMax = 1;
  plat::Ref<plat::AudioSource> _sound;

  void OnStart() override;
  void OnUpdate() override;

 protected:
  void CollisionStart() override;
  void CollisionEnd() override;
  // How fast, from 0 to 1.
  virtual float Ratio();
  plat::Body2D* SpeedBody();

 private:
  float _startVolume = 1;
};
