/*
 * Turns two events into spawned screens: each handler starts a routine that waits for the end of
 * the frame and then spawns its template at this object's position, as its child. The references
 * settled in OnCreate are the ones OnDestroy uses to unsubscribe.
 */
#include "run/EndGameHandler.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "run/GameManager.hpp"
#include "run/StateController.hpp"
#include "ui/UiFields.hpp"

void EndGameHandler::OnCreate() {
  // A reference already set is kept; the shared instance is looked up just to fill a gap.
  if (!_gameManager) _gameManager = plat::Ref<GameManager>(GameManager::script());
  if (!_uiStateController) _uiStateController = plat::Ref<StateController>(StateController::script());
  if (StateController* states = _uiStateController.get())
    states->OnShowContinueScreen.Subscribe(this, &EndGameHandler::ShowContinueScreen);
  if (GameManager* run = _gameManager.get()) run->OnGamePaused.Subscribe(this, &EndGameHandler::GamePaused);
}

void EndGameHandler::OnDestroy() {
  if (StateController* states = _uiStateController.PeekUntilReleased())
    states->OnShowContinueScreen.Unsubscribe(this, &EndGameHandler::ShowContinueScreen);
  if (GameManager* run = _gameManager.PeekUntilReleased())
    run->OnGamePaused.Unsubscribe(this, &EndGameHandler::GamePaused);
}

void EndGameHandler::ShowContinueScreen() { plat::StartRoutine(*this, CreateAtEndOfFrame(endGameScreen)); }

void EndGameHandler::GamePaused() { plat::StartRoutine(*this, CreateAtEndOfFrame(pauseScreen)); }

// The template is passed by value because the coroutine reads it after the wait, when a reference
// to a caller's variable could dangle. An unset template ends the routine with no screen.
plat::Task EndGameHandler::CreateAtEndOfFrame(plat::TemplateRef screen) {
  co_await plat::EndOfFrame{};
  if (!screen) co_return;
  plat::Spawn(screen, transform().position(), {}, &object());
}

void EndGameHandler::ReadFields(const plat::FieldReader& r) {
  UiFields::ReadTemplate(r, "endGameScreen", endGameScreen);
  UiFields::ReadTemplate(r, "pauseScreen", pauseScreen);
  r.ReadRef("_gameManager", _gameManager);
  r.ReadRef("_uiStateController", _uiStateController);
}
