/*
 * Ties the Move inherited from DeadMoveOffset to the run's pause event, through a manager handle
 * that is looked up once and kept for unsubscribing.
 */
#include "run/PauseScreenMoveOffset.hpp"

#include "run/GameManager.hpp"

void PauseScreenMoveOffset::Subscribe() {
  if (!_gameManager) _gameManager = plat::Ref<GameManager>(GameManager::script());
  if (GameManager* run = _gameManager.get()) run->OnGamePaused.Subscribe(AsOffset(), &DeadMoveOffset::Move);
}

void PauseScreenMoveOffset::Unsubscribe() {
  if (GameManager* run = _gameManager.PeekUntilReleased())
    run->OnGamePaused.Unsubscribe(AsOffset(), &DeadMoveOffset::Move);
}
