/*
 * Refuses clicks unless a state controller exists and reports PAUSED and the base button agrees;
 * an accepted click goes to GameManager.
 */
#include "run/ButtonResume.hpp"

#include "run/GameManager.hpp"
#include "run/StateController.hpp"

bool ButtonResume::CanClick() {
  const StateController* states = StateController::script();
  return states && states->GetCurrentState() == UIState::PAUSED && UIButton::CanClick();
}

void ButtonResume::ClickAction() {
  if (GameManager* run = GameManager::script()) run->ResumeGame();
}
