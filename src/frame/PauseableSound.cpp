#include "frame/PauseableSound.hpp"

#include "frame/PauseManager.hpp"
#include "platform/scene/Object.h"

plat::AudioSource* PauseableSound::Target() {
  if (_sound.IsEmpty()) _sound = plat::Ref<plat::AudioSource>(object().GetComponent<plat::AudioSource>());
  return _sound.get();
}

void PauseableSound::OnStart() {
  Target();
  Pauseable::OnStart();
}

void PauseableSound::OnLateUpdate() {
  PauseManager* manager = PauseManager::Existing();
  if (!manager || !manager->IsPaused()) return;
  plat::AudioSource* sound = Target();
  if (!sound || !sound->isPlaying()) return;
  // Started during the freeze: hold it too, and let the thaw play it on.
  _wasPlaying = true;
  sound->Pause();
  // Lets Resume() past its guard even if this component was not marked frozen before.
  _paused = true;
}

void PauseableSound::Pause() {
  if (_paused) return;
  plat::AudioSource* sound = Target();
  _wasPlaying = sound && sound->isPlaying();
  if (_wasPlaying) sound->Pause();
  Pauseable::Pause();
}

void PauseableSound::Resume() {
  if (!_paused) return;
  if (plat::AudioSource* sound = _sound.get(); sound && _wasPlaying) sound->UnPause();
  _wasPlaying = false;
  Pauseable::Resume();
}

void PauseableSound::Describe(nlohmann::json& out) const {
  const plat::AudioSource* sound = _sound.get();
  if (!sound) return;
  out["playing"] = sound->isPlaying();
  out["time"] = sound->time();
}
