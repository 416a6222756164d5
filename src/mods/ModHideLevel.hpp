#pragma once
// Curse: half a second after it starts, every element of the room fades out; removing it cancels a
// pending hide and brings back what was hidden.
#include "mods/LevelMod.hpp"
#include "platform/scene/Routine.h"

class ModHideLevel : public LevelMod {
 public:
  static constexpr double kHideDelaySeconds = 0.5;

  void Apply() override;
  void Remove() override;
  bool IsHidden() const { return _hidden; }

 private:
  plat::Task HideLater();
  void SetHidden(bool hidden);

  plat::RoutineHandle _pending;
  bool _hidden = false;
};
