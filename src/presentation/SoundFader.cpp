/*
 * Fades one source in and out through a single tween handle, _fade; Play and Stop each kill the
 * tween the other left before making their own. _isPlaying holds the wanted state, not the
 * source's: it turns false as soon as Stop begins, while the source sounds on until the fade
 * completes.
 */
#include "presentation/SoundFader.hpp"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"

namespace {

// The getter reads the source's present volume, so a fade that replaces an unfinished one
// continues from the level reached instead of jumping.
plat::TweenBuilder FadeVolume(plat::AudioSource& source, float to, float seconds) {
  plat::Ref<plat::AudioSource> ref(&source);
  return plat::Tweens::Float(
             plat::TweenTarget(&source), [ref] { return ref ? ref->volume() : 0.0f; },
             [ref](float v) {
               if (ref) ref->SetVolume(v);
             },
             to, seconds)
      .Ease(plat::Ease::Linear);
}

}  // namespace

void SoundFader::OnCreate() {
  if (plat::AudioSource* source = _source.get()) source->SetVolume(0);
}

void SoundFader::Play(float time, float fadeTime) {
  if (_isPlaying) return;
  _isPlaying = true;
  // A fade-out left running would pull the volume back down and stop the source on completion.
  plat::Tweens::Kill(_fade);
  plat::AudioSource* source = _source.get();
  // _isPlaying is already true here, so repeated calls return early and the warning comes once
  // until the next Stop.
  if (!source) {
    plat::Log::Warning("SoundFader \"" + object().name() + "\" has no source to play");
    return;
  }
  float delay = 0;
  if (plat::AudioSource* intro = _startSoundEffect.get(); intro && !_hasPlayedStart) {
    _hasPlayedStart = true;
    intro->Play();
    delay = intro->ClipLength();
  }
  // Without a clip there is no beat to land on (and no length to wrap by).
  const float length = source->ClipLength();
  const bool seek = time != kFromStart && length > 0;
  // For time 7, an intro of 4 and a length of 8 this gives 11 mod 8 = 3.
  float position = seek ? std::fmod(time + delay, length) : 0;
  // fmod keeps the sign of its first argument: -2 with a length of 8 stays -2 and becomes 6 here.
  if (position < 0) position += length;
  // Written as a negation so that NaN also ends at 0, as does a sum rounded up to the full length.
  if (!(position < length)) position = 0;

  plat::TweenBuilder fade = FadeVolume(*source, 1, fadeTime);
  if (delay <= 0) {
    source->Play();
    if (seek) source->SetTime(position);
  } else {
    plat::Ref<plat::AudioSource> ref(source);
    fade.Delay(delay).OnStart([ref, seek, position] {
      plat::AudioSource* s = ref.get();
      if (!s) return;
      s->Play();
      if (seek) s->SetTime(position);
    });
  }
  _fade = fade.handle();
}

void SoundFader::Stop(float fadeTime) {
  if (!_isPlaying) return;
  _isPlaying = false;
  // Also drops a start still waiting for the intro.
  plat::Tweens::Kill(_fade);
  plat::AudioSource* source = _source.get();
  if (!source) return;
  plat::Ref<plat::AudioSource> ref(source);
  _fade = FadeVolume(*source, 0, fadeTime)
              .OnComplete([ref] {
                if (plat::AudioSource* s = ref.get()) s->Stop();
              })
              .handle();
}
