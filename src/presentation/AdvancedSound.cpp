/*
 * Play arms a watch, and OnUpdate drops it on the first frame the source neither plays nor is
 * paused, then reports the end once: first to the listeners of onSoundDone, then to the SoundDone
 * hook.
 */
#include "presentation/AdvancedSound.hpp"

#include "platform/core/Log.h"
#include "platform/scene/Object.h"

plat::AudioSource* AdvancedSound::GetSound() {
  if (_sound.IsEmpty()) _sound = plat::Ref<plat::AudioSource>(object().GetComponent<plat::AudioSource>());
  return _sound.get();
}

void AdvancedSound::Play() {
  plat::Log::Info("Play();");
  if (plat::AudioSource* sound = GetSound()) sound->Play();
  _watching = true;
}

void AdvancedSound::OnUpdate() {
  if (!_watching) return;
  plat::AudioSource* sound = GetSound();
  if (sound && (sound->isPlaying() || sound->isPaused())) return;
  // Cleared before the listeners run, so one that calls Play() again from onSoundDone keeps its
  // new watch.
  _watching = false;
  if (sound) sound->Stop();  // rewinds to 0
  onSoundDone.Raise(this);
  SoundDone();
}

void AdvancedSound::OnDestroy() { onSoundDestroyed.Raise(this); }
