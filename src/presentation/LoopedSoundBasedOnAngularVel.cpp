/*
 * Rescales volume and filter from the body's spin in every update, but never starts or stops the
 * source.
 */
#include "presentation/LoopedSoundBasedOnAngularVel.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"

void LoopedSoundBasedOnAngularVel::OnStart() {
  if (_rigidbody.IsEmpty()) _rigidbody = plat::Ref<plat::Body2D>(object().GetComponent<plat::Body2D>());
  if (_sound.IsEmpty()) _sound = plat::Ref<plat::AudioSource>(object().GetComponent<plat::AudioSource>());
  // Has to be read before OnUpdate first overwrites the volume, or the base itself would be a
  // scaled value.
  if (plat::AudioSource* sound = _sound.get()) _startVolume = sound->volume();
}

void LoopedSoundBasedOnAngularVel::OnUpdate() {
  plat::AudioSource* sound = _sound.get();
  const plat::Body2D* body = _rigidbody.get();
  if (!sound || !body) return;
  const float ratio = _maxAngularVel > 0 ? std::min(1.0f, std::abs(body->angularVelocity()) / _maxAngularVel) : 0.0f;
  sound->SetVolume(ratio * _startVolume);
  // Half of full speed gives 0.5 x 3500 + 1500 = 3250 Hz.
  if (_lowPassFilter) sound->SetLowPassCutoff(std::round(ratio * 3500 + 1500));
}
