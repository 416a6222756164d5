#include "frame/PauseableParticleSystem.hpp"

#include "platform/scene/Object.h"

plat::ParticleSystem* PauseableParticleSystem::Target() {
  if (_particles.IsEmpty()) _particles = plat::Ref<plat::ParticleSystem>(object().GetComponent<plat::ParticleSystem>());
  return _particles.get();
}

void PauseableParticleSystem::OnStart() {
  Target();
  Pauseable::OnStart();
}

void PauseableParticleSystem::OnLateUpdate() {
  if (!_paused) return;
  plat::ParticleSystem* ps = Target();
  if (!ps || !ps->isPlaying()) return;
  // Started during the freeze (a death, a door opening): hold it too, and let the thaw play it on.
  _wasPlaying = true;
  ps->Pause();
}

void PauseableParticleSystem::Pause() {
  if (_paused) return;
  plat::ParticleSystem* ps = Target();
  // Written on every freeze, also as false when there is no particle system, so an old true never
  // starts an effect.
  _wasPlaying = ps && ps->isPlaying();
  if (_wasPlaying) ps->Pause();
  Pauseable::Pause();
}

void PauseableParticleSystem::Resume() {
  if (!_paused) return;
  // Only what the freeze still holds plays on: an effect stopped meanwhile was meant to stop.
  if (plat::ParticleSystem* ps = _particles.get(); ps && _wasPlaying && ps->isPaused()) ps->Play();
  _wasPlaying = false;
  Pauseable::Resume();
}

void PauseableParticleSystem::Describe(nlohmann::json& out) const {
  const plat::ParticleSystem* ps = _particles.get();
  if (!ps) return;
  out["playing"] = ps->isPlaying();
  out["time"] = ps->time();
  out["particles"] = ps->particleCount();
}
