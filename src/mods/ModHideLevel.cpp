#include "mods/ModHideLevel.hpp"

#include "frame/Trace.hpp"
#include "snake/LevelElement.hpp"
#include "world/LevelSegment.hpp"

void ModHideLevel::Apply() {
  LevelMod::Apply();
  plat::StopRoutine(_pending);
  _pending = plat::StartRoutine(*this, HideLater());
}

void ModHideLevel::Remove() {
  plat::StopRoutine(_pending);
  _pending = {};
  // Only what was hidden is shown again: a room removed before its hide stays as it was.
  if (_hidden) SetHidden(false);
}

plat::Task ModHideLevel::HideLater() {
  co_await plat::WaitSeconds{kHideDelaySeconds};
  SetHidden(true);
}

void ModHideLevel::SetHidden(bool hidden) {
  _hidden = hidden;
  if (!levelSegment) return;
  int count = 0;
  for (LevelElement* element : levelSegment->GetAllElements()) {
    if (hidden)
      element->Hide();
    else
      element->Show();
    ++count;
  }
  Trace::Write(hidden ? "CurseHidLevel" : "CurseShowedLevel", {{"elements", count}});
}
