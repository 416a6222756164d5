/*
 * Drives two show/hide animations from two events. The logo appears one frame after the start, a
 * started game trades it for the score, and a restart request hides the score again. Either
 * animation may be missing, and the other still plays.
 */
#include "run/ScoreUI.hpp"

#include "platform/scene/Assets.h"
#include "run/GameManager.hpp"
#include "run/StateController.hpp"
#include "ui/UIShowHideAnimation.hpp"

void ScoreUI::OnCreate() {
  // References read from the scene data win; the live instances only fill the gaps.
  if (!_gameManager) _gameManager = plat::Ref<GameManager>(GameManager::script());
  if (!_uiStateController) _uiStateController = plat::Ref<StateController>(StateController::script());
  if (GameManager* game = _gameManager.get()) game->OnGameStarted.Subscribe(this, &ScoreUI::GameStarted);
  if (StateController* states = _uiStateController.get()) states->OnRestartGame.Subscribe(this, &ScoreUI::GameRestart);
}

void ScoreUI::OnStart() { plat::StartRoutine(*this, ShowLogoNextFrame()); }

void ScoreUI::OnDestroy() {
  if (GameManager* game = _gameManager.get()) game->OnGameStarted.Unsubscribe(this, &ScoreUI::GameStarted);
  if (StateController* states = _uiStateController.get())
    states->OnRestartGame.Unsubscribe(this, &ScoreUI::GameRestart);
}

plat::Task ScoreUI::ShowLogoNextFrame() {
  // Waiting a frame lets the other components' start code run before the logo is told to show.
  co_await plat::NextFrame{};
  if (UIShowHideAnimation* logo = logoShowHideAnimation.get()) logo->Show();
}

void ScoreUI::GameStarted() {
  if (UIShowHideAnimation* logo = logoShowHideAnimation.get()) logo->Hide();
  // The score is given a delay of 0.15, so it follows the logo's exit.
  if (UIShowHideAnimation* score = scoreShowHideAnimation.get()) score->Show(false, kScoreShowDelay);
}

void ScoreUI::GameRestart() {
  if (UIShowHideAnimation* score = scoreShowHideAnimation.get()) score->Hide();
}

void ScoreUI::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("logoShowHideAnimation", logoShowHideAnimation);
  r.ReadRef("scoreShowHideAnimation", scoreShowHideAnimation);
  r.ReadRef("_gameManager", _gameManager);
  r.ReadRef("_uiStateController", _uiStateController);
}
