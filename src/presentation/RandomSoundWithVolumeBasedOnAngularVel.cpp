/*
 * Samples the body's spin once, at the moment of the play; the volume does not follow the body
 * afterwards.
 */
#include "presentation/RandomSoundWithVolumeBasedOnAngularVel.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/scene/Object.h"

plat::AudioSource* RandomSoundWithVolumeBasedOnAngularVel::Play() {
  if (_sounds.empty()) return nullptr;
  if (_rigidbody.IsEmpty()) _rigidbody = plat::Ref<plat::Body2D>(object().GetComponent<plat::Body2D>());
  plat::AudioSource* sound =
      _sounds[static_cast<std::size_t>(plat::EngineRandom().Range(0, static_cast<int>(_sounds.size())))].get();
  if (!sound) return nullptr;
  const plat::Body2D* body = _rigidbody.get();
  const float ratio =
      body && _maxAngularVel > 0 ? std::min(1.0f, std::abs(body->angularVelocity()) / _maxAngularVel) : 0.0f;
  // A spin of -500 against 1000 gives ratio 0.5 and volume 0.05. Without a body or a positive
  // limit the source still plays, at volume 0, and is returned.
  sound->SetVolume(ratio * kVolumeScale);
  sound->Play();
  return sound;
}
