#include "presentation/SoundController.hpp"

#include "platform/scene/Engine.h"
#include "platform/scene/PerEngine.h"
#include "presentation/SoundManager.hpp"

bool& SoundController::Started() {
  static plat::PerEngine<bool> started;
  return started.Get();
}

bool SoundController::FirstRun() { return !Started(); }

void SoundController::OnStart() {
  if (!_gameManager)
    _gameManager = plat::Ref<plat::Component>(dynamic_cast<plat::Component*>(plat::FindFirst<IRunEnds>()));
  if (auto* run = dynamic_cast<IRunEnds*>(_gameManager.get()))
    run->RunEnds().Subscribe(this, &SoundController::GameEnded);
  SoundManager* manager = SoundManager::script();
  if (!manager) return;
  if (FirstRun()) manager->SetAmbientState(_ambientState, true);
  Started() = true;
  manager->SetAmbientState(_ambientState, false);
}

void SoundController::OnDestroy() {
  if (auto* run = dynamic_cast<IRunEnds*>(_gameManager.PeekUntilReleased()))
    run->RunEnds().Unsubscribe(this, &SoundController::GameEnded);
}

void SoundController::GameEnded() {
  if (SoundManager* manager = SoundManager::script()) manager->SetAmbientState(_ambientState, false);
}
