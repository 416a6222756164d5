/*
 * Hands _ambientState to the SoundManager at scene start and again when the game ends. The flag
 * behind Started() is kept per engine rather than in the controller, so a controller in a later
 * scene still sees that the first start has happened.
 */
#include "presentation/SoundController.hpp"

#include "platform/scene/PerEngine.h"
#include "presentation/SoundManager.hpp"
#include "run/GameManager.hpp"

bool& SoundController::Started() {
  static plat::PerEngine<bool> started;
  return started.Get();
}

bool SoundController::FirstRun() { return !Started(); }

void SoundController::OnStart() {
  if (!_gameManager) _gameManager = plat::Ref<GameManager>(GameManager::script());
  if (GameManager* run = _gameManager.get()) run->OnGameEnded.Subscribe(this, &SoundController::GameEnded);
  SoundManager* manager = SoundManager::script();
  // Without a manager the flag stays false, so the next start still counts as the first run.
  if (!manager) return;
  if (FirstRun()) manager->SetAmbientState(_ambientState, true);
  Started() = true;
  manager->SetAmbientState(_ambientState, false);
}

void SoundController::OnDestroy() {
  if (GameManager* run = _gameManager.PeekUntilReleased())
    run->OnGameEnded.Unsubscribe(this, &SoundController::GameEnded);
}

void SoundController::GameEnded() {
  if (SoundManager* manager = SoundManager::script()) manager->SetAmbientState(_ambientState, false);
}
