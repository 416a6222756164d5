/*
 * Runs as a chain of single delayed calls: Schedule books one, and Due plays and books the next.
 */
#include "presentation/RandomIntervalSound.hpp"

#include "platform/core/Random.h"
#include "platform/scene/Object.h"

void RandomIntervalSound::OnStart() {
  if (_sound.IsEmpty()) _sound = plat::Ref<plat::AudioSource>(object().GetComponent<plat::AudioSource>());
  Schedule();
}

void RandomIntervalSound::OnEnable() {
  // Before OnStart the source may not have been looked up, so the first booking is left to
  // OnStart.
  if (HasStarted()) Schedule();
}

void RandomIntervalSound::OnDisable() { plat::CancelCall(_next); }

void RandomIntervalSound::Schedule() {
  // Drops a pending call first, so two chains never run side by side.
  plat::CancelCall(_next);
  if (_played >= _plays) return;
  _next = plat::Invoke(plat::Owner(this), plat::EngineRandom().Range(_intervalRndStart, _intervalRndEnd),
                       [this] { Due(); });
}

void RandomIntervalSound::Due() {
  plat::AudioSource* sound = _sound.get();
  if (sound && sound->isActiveAndEnabled()) {
    sound->Play();
    ++_played;
  }
  if (_played >= _plays) {
    // Enabling it again books nothing, as _played is not reset.
    SetEnabled(false);
    return;
  }
  Schedule();
}
