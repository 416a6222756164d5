/*
 * Hands its ambient state to the sound manager at scene start and when a run ends. A flag kept per
 * engine tells the first start from later ones.
 */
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
  if (!_gameManager) _gameManager = RunEvents::Find();
  if (RunEvents* run = RunEvents::Of(_gameManager.get())) run->OnGameEnded.Subscribe(this, &SoundController::GameEnded);
  SoundManager* manager = SoundManager::script();
  if (!manager) return;
  if (FirstRun()) manager->SetAmbientState(_ambientState, true);
  // Set after the FirstRun test, which reads it. Without a manager the flag stays as it was, so a
  // later start can still count as the first.
  Started() = true;
  manager->SetAmbientState(_ambientState, false);
}

void SoundController::OnDestroy() {
  if (RunEvents* run = RunEvents::Of(_gameManager.PeekUntilReleased()))
    run->OnGameEnded.Unsubscribe(this, &SoundController::GameEnded);
}

void SoundController::GameEnded() {
  if (SoundManager* manager = SoundManager::script()) manager->SetAmbientState(_ambientState, false);
}
