/*
 * Plays a random source on a new contact unless the last knock is less than _cooldownTime ago.
 */
#include "presentation/CollisionSoundWithCooldown.hpp"

#include "platform/core/Random.h"
#include "platform/scene/Engine.h"

void CollisionSoundWithCooldown::CollisionStart() {
  const double now = plat::Engine::Current().time().timeSinceSceneLoad;
  if (_sounds.empty() || now - _lastPlay < _cooldownTime) return;
  plat::AudioSource* sound =
      _sounds[static_cast<std::size_t>(plat::EngineRandom().Range(0, static_cast<int>(_sounds.size())))].get();
  const float pitch = plat::EngineRandom().Range(_pitchMin, _pitchMax);
  // Tested after both draws, so an empty slot uses up the same random numbers; it does not start
  // the cooldown.
  if (!sound) return;
  _lastPlay = now;
  sound->SetPitch(pitch);
  sound->Play();
}
