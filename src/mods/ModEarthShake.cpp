/*
 * Adds a camera shake and drives it with a repeating routine for as long as the curse is on.
 */
#include "mods/ModEarthShake.hpp"

#include "platform/scene/Assets.h"
#include "presentation/CameraShake.hpp"
#include "presentation/IWorldEffects.hpp"

void ModEarthShake::Apply() {
  LevelMod::Apply();
  IWorldEffects* effects = IWorldEffects::Find();
  CameraShake* shake = effects ? effects->AddCameraShake() : nullptr;
  _shakeComponent = plat::Ref<CameraShake>(shake);
  if (!shake) return;
  shake->amplitude = _shake;
  // Applying again must not leave an older routine running, or the kicks would come twice as
  // often.
  plat::StopRoutine(_impulses);
  _impulses = plat::StartRoutine(*this, Impulses());
}

void ModEarthShake::Remove() {
  plat::StopRoutine(_impulses);
  _impulses = {};
  if (CameraShake* shake = _shakeComponent.get()) shake->RemoveWhenAtRest();
  _shakeComponent = {};
}

// Kicks first and waits afterwards, and loops until Remove stops it.
plat::Task ModEarthShake::Impulses() {
  for (;;) {
    if (CameraShake* shake = _shakeComponent.get()) shake->Impulse(1);
    co_await plat::WaitSeconds{kImpulseEvery};
  }
}

void ModEarthShake::ReadFields(const plat::FieldReader& r) { r.Read("_shake", _shake); }
