/*
 * Sets a grey picture and particles for the length of the curse, while a routine plays lightning
 * over them. Remove undoes each of these.
 */
#include "mods/ModScaryHouse.hpp"

#include "frame/Trace.hpp"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "presentation/IWorldEffects.hpp"
#include "presentation/RandomSound.hpp"

void ModScaryHouse::Apply() {
  LevelMod::Apply();
  if (IWorldEffects* effects = IWorldEffects::Find()) effects->SetGreyScale(true);
  SetFlash(false);
  if (plat::Object* particles = _particles.get()) particles->SetActive(true);
  plat::StopRoutine(_lightning);
  _lightning = plat::StartRoutine(*this, Lightning());
}

void ModScaryHouse::Remove() {
  plat::StopRoutine(_lightning);
  _lightning = {};
  if (plat::Object* particles = _particles.get()) particles->SetActive(false);
  if (IWorldEffects* effects = IWorldEffects::Find()) effects->SetGreyScale(false);
  // The routine may have been stopped in the middle of a flicker, which would leave the flash lit.
  SetFlash(false);
}

double ModScaryHouse::Wait(float from, float to) {
  return from + (to - from) * plat::UnitInclusiveFromBits(_random.Next());
}

void ModScaryHouse::SetFlash(bool on) {
  if (plat::SpriteRenderer* flash = _flash.get()) flash->SetEnabled(on);
}

// One round is a dark wait, a flash, a short gap and a second flash. The sound plays and the
// strike is counted once, as the first flash ends.
plat::Task ModScaryHouse::Lightning() {
  for (;;) {
    co_await plat::WaitSeconds{Wait(0.8f, 2)};
    SetFlash(true);
    co_await plat::WaitSeconds{Wait(0.03f, 0.08f)};
    if (RandomSound* sound = _sound.get()) sound->Play();
    SetFlash(false);
    Trace::Write("CurseLightning", {{"strike", ++_strikes}});
    co_await plat::WaitSeconds{Wait(0.03f, 0.08f)};
    SetFlash(true);
    co_await plat::WaitSeconds{Wait(0.03f, 0.08f)};
    SetFlash(false);
  }
}

void ModScaryHouse::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("_flash", _flash);
  r.ReadRef("_sound", _sound);
  r.ReadRef("_particles", _particles);
}
