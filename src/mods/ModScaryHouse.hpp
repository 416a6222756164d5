#pragma once
// Curse: the haunted house. The picture turns grey, particles drift, and lightning strikes now and
// then: a double flicker of the flash with one thunder sound.
#include "mods/LevelMod.hpp"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

namespace plat {
class FieldReader;
class SpriteRenderer;
}  // namespace plat

class RandomSound;

class ModScaryHouse : public LevelMod {
 public:
  plat::Ref<plat::SpriteRenderer> _flash;
  plat::Ref<RandomSound> _sound;
  plat::Ref<plat::Object> _particles;

  void OnStart() override { SetFlash(false); }
  void Apply() override;
  void Remove() override;
  int Strikes() const { return _strikes; }

  // "_flash" (a sprite renderer), "_sound" (a RandomSound), "_particles" (an object).
  void ReadFields(const plat::FieldReader& r);

 private:
  plat::Task Lightning();
  void SetFlash(bool on);
  double Wait(float from, float to);

  plat::RoutineHandle _lightning;
  plat::Pcg32 _random{7};
  int _strikes = 0;
};
