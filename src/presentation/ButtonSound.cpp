/*
 * Sets a freshly drawn pitch on an audio source, then starts it.
 */
#include "presentation/ButtonSound.hpp"

#include "platform/core/Random.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"

void ButtonSound::Play() {
  if (_audioSource.IsEmpty()) _audioSource = plat::Ref<plat::AudioSource>(object().GetComponent<plat::AudioSource>());
  plat::AudioSource* source = _audioSource.get();
  // Returning here also leaves the engine's random sequence untouched, as no pitch is drawn.
  if (!source) return;
  source->SetPitch(plat::EngineRandom().Range(minPitch, maxPitch));
  source->Play();
}

void ButtonSound::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("_audioSource", _audioSource);
  r.Read("minPitch", minPitch);
  r.Read("maxPitch", maxPitch);
}
