/*
 * Hooks the inherited Move to the pause event of the run, using the scene's game manager when no
 * other was set.
 */
#include "run/PauseScreenMoveOffset.hpp"

#include "platform/scene/Assets.h"
#include "run/GameManager.hpp"

void PauseScreenMoveOffset::Subscribe() {
  if (!_gameManager) _gameManager = plat::Ref<GameManager>(GameManager::script());
  // Subscribes as AsOffset(), and Unsubscribe has to name the same object and method to find this
  // entry again.
  if (GameManager* run = _gameManager.get()) run->OnGamePaused.Subscribe(AsOffset(), &DeadMoveOffset::Move);
}

void PauseScreenMoveOffset::Unsubscribe() {
  if (GameManager* run = _gameManager.PeekUntilReleased())
    run->OnGamePaused.Unsubscribe(AsOffset(), &DeadMoveOffset::Move);
}

void PauseScreenMoveOffset::ReadFields(const plat::FieldReader& r) {
  DeadMoveOffset::ReadFields(r);
  r.ReadRef("_gameManager", _gameManager);
}
