#include "world/Ledge.hpp"

#include "frame/RunEvents.hpp"
#include "platform/scene/Assets.h"
#include "world/DoorwayElement.hpp"

void Ledge::OnCreate() {
  if (RunEvents* run = plat::FindFirst<RunEvents>())
    _gameEndedConnection = run->OnGameEnded.Subscribe(this, &Ledge::GameEnded);
  DoorwayElement* door = doorElement.get();
  if (!door) return;
  if (door->IsOpen()) StartParticles();
  _openConnection = door->OnOpen.Subscribe(this, &Ledge::OnOpen);
}

void Ledge::OnDestroy() {
  _openConnection = {};
  _gameEndedConnection = {};
}

void Ledge::StartParticles() {
  plat::ParticleSystem* p = particleSystem.get();
  // Already sparkling, or held by the freeze (which plays it on from where it was): nothing to
  // restart. Otherwise start and run it ahead, so an opened door shows a settled sparkle at once (our
  // emitter emits nothing while stopped, so it plays first).
  if (!p || p->isPlaying() || p->isPaused()) return;
  p->Play();
  p->Simulate(kPrewarmSeconds);
}

void Ledge::StopParticles() {
  if (plat::ParticleSystem* p = particleSystem.get()) p->Stop();
}

void Ledge::OnOpen(bool visible) {
  if (visible) StartParticles();
}

void Ledge::GameEnded() { StopParticles(); }

void Ledge::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("doorElement", doorElement);
  r.ReadRef("particleSystem", particleSystem);
}
