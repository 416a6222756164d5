/*
 * Contact starts and stops the loop; while it lasts, each update sets pitch and volume from the
 * virtual Ratio(), so a subclass can change what drives the sound by overriding that alone.
 */
#include "presentation/CollisionSoundLoopedVolumeBasedOnAngularVel.hpp"

#include <algorithm>
#include <cmath>

void CollisionSoundLoopedVolumeBasedOnAngularVel::OnStart() {
  // Read once, since OnUpdate overwrites the source's volume and a later reading would take a
  // scaled value as the base.
  if (plat::AudioSource* sound = _sound.get()) _startVolume = sound->volume();
}

plat::Body2D* CollisionSoundLoopedVolumeBasedOnAngularVel::SpeedBody() {
  return _speedRigibody ? _speedRigibody.get() : Body();
}

float CollisionSoundLoopedVolumeBasedOnAngularVel::Ratio() {
  const plat::Body2D* body = SpeedBody();
  // Written as a negated comparison so that a NaN limit gives 0 too, like zero and negative ones.
  if (!body || !(_maxAngularVel > 0)) return 0;
  return std::min(1.0f, std::abs(body->angularVelocity()) / _maxAngularVel);
}

void CollisionSoundLoopedVolumeBasedOnAngularVel::CollisionStart() {
  if (plat::AudioSource* sound = _sound.get(); sound && !sound->isPlaying()) sound->Play();
}

void CollisionSoundLoopedVolumeBasedOnAngularVel::CollisionEnd() {
  if (plat::AudioSource* sound = _sound.get()) sound->Stop();
}

void CollisionSoundLoopedVolumeBasedOnAngularVel::OnUpdate() {
  plat::AudioSource* sound = _sound.get();
  if (!sound || !_isTouching) return;
  const float ratio = Ratio();
  // With pitches 1 to 2, a ratio of 0.25 gives pitch 1.25 and a quarter of the starting volume.
  sound->SetPitch(_pitchMin + ratio * (_pitchMax - _pitchMin));
  sound->SetVolume(ratio * _startVolume);
}
