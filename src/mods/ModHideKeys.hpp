#pragma once
// Curse: the room's keys are shown one by one, hidden again after 1.5 s, and from then on glimpsed
// every 4 s. Removing it stops all three passes, so none of them reaches into a resumed curse.
#include "mods/LevelMod.hpp"
#include "platform/scene/Routine.h"

class ModHideKeys : public LevelMod {
 public:
  static constexpr double kBetweenKeys = 0.1;
  static constexpr double kHideAfter = 1.5;
  static constexpr double kGlimpseEvery = 4;

  void Apply() override;
  void Remove() override;

 private:
  plat::Task ShowAllKeys();
  plat::Task HideAllKeys();
  plat::Task Glimpses();
  void StopAll();

  plat::RoutineHandle _show, _hide, _glimpses;
};
