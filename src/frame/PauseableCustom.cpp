/*
 * Gates the three per-frame steps on the pause flag, so while frozen no hook runs and neither
 * total grows.
 */
#include "frame/PauseableCustom.hpp"

#include "platform/core/Time.h"

void PauseableCustom::Pause() {
  if (_paused) return;
  deltaTime = 0;
  deltaTimeFixed = 0;
  Pauseable::Pause();
}

void PauseableCustom::Resume() {
  if (!_paused) return;
  Pauseable::Resume();
}

void PauseableCustom::OnUpdate() {
  if (_paused) return;
  deltaTime = plat::Time().deltaTime;
  totalTime += deltaTime;
  UpdateWithPause();
}

void PauseableCustom::OnLateUpdate() {
  if (_paused) return;
  LateUpdateWithPause();
}

void PauseableCustom::OnFixedStep() {
  if (_paused) return;
  // deltaTime is set too, so a fixed hook may read either; the next OnUpdate puts the frame time
  // back.
  deltaTime = deltaTimeFixed = plat::Time().fixedDeltaTime;
  totalTimeFixed += deltaTimeFixed;
  FixedUpdateWithPause();
}
