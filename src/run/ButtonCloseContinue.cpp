/*
 * Passes a click, or the countdown's end, to ContinueDismissed on the StateController. Without a
 * StateController the button does not accept clicks.
 */
#include "run/ButtonCloseContinue.hpp"

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "run/StateController.hpp"

bool ButtonCloseContinue::CanClick() {
  const StateController* states = StateController::script();
  return states && states->GetCurrentState() == UIState::CONTINUE && UIButton::CanClick();
}

void ButtonCloseContinue::ClickAction() {
  // Stopped first, so that a scheduled dismissal cannot follow the click's own.
  StopTimer();
  if (StateController* states = StateController::script()) states->ContinueDismissed();
}

void ButtonCloseContinue::OnDestroy() { StopTimer(); }

void ButtonCloseContinue::StopTimer() {
  if (_countDownOver) plat::CancelCall(_countDownOver);
  _countDownOver = {};
  if (plat::Image* image = countDown.get()) plat::Tweens::KillTweens(image);
}

void ButtonCloseContinue::CountDownOver() {
  // The call has already fired, so its handle is just cleared, with nothing to cancel.
  _countDownOver = {};
  if (StateController* states = StateController::script()) states->ContinueDismissed();
}
