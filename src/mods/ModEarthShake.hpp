#pragma once
// Curse: the ground shakes. A shake goes on the main camera and is kicked to full strength at once
// and every half second after; removing the curse stops the kicks and lets the shake come to rest
// (over its decreaseSpeed seconds) before it goes.
#include "mods/LevelMod.hpp"
#include "platform/core/Handle.h"
#include "platform/scene/Routine.h"

namespace plat {
class FieldReader;
}  // namespace plat

class CameraShake;

class ModEarthShake : public LevelMod {
 public:
  static constexpr double kImpulseEvery = 0.5;
  float _shake = 0.18f;  // world units at full strength

  void Apply() override;
  void Remove() override;
  CameraShake* GetShake() const { return _shakeComponent.get(); }

  // "_shake".
  void ReadFields(const plat::FieldReader& r);

 private:
  plat::Task Impulses();

  plat::Ref<CameraShake> _shakeComponent;
  plat::RoutineHandle _impulses;
};
