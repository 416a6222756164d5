#include "presentation/SoundController.hpp"

#include "platform/scene/PerEngine.h"
#include "presentation/SoundManager.hpp"

bool& SoundController::Started() {
  static plat::PerEngine<bool> started;
  return started.Get();
}

bool SoundController::FirstRun() { return !Started(); }

void SoundController::OnStart() {
  SoundManager* manager = SoundManager::script();
  if (!manager) return;
  if (FirstRun()) manager->SetAmbientState(_ambientState, true);
  Started() = true;
  manager->SetAmbientState(_ambientState, false);
}

void SoundController::GameEnded() {
  if (SoundManager* manager = SoundManager::script()) manager->SetAmbientState(_ambientState, false);
}
