/*
 * Turns a click on the continue screen into ContinueDismissed on the state controller.
 * CountDownOver ends in the same call, so the click stops the timer first, and so does the
 * button's destruction.
 */
#include "run/ButtonCloseContinue.hpp"

#include "platform/scene/Assets.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "run/StateController.hpp"
#include "ui/AnimationTimingData.hpp"

bool ButtonCloseContinue::CanClick() {
  const StateController* states = StateController::script();
  // Without a state controller the button refuses clicks; the base class's own condition still
  // applies on top.
  return states && states->GetCurrentState() == UIState::CONTINUE && UIButton::CanClick();
}

void ButtonCloseContinue::ClickAction() {
  StopTimer();
  if (StateController* states = StateController::script()) states->ContinueDismissed();
}

void ButtonCloseContinue::OnDestroy() { StopTimer(); }

void ButtonCloseContinue::StopTimer() {
  if (_countDownOver) plat::CancelCall(_countDownOver);
  // Emptied so that a second StopTimer, as when a click is followed by OnDestroy, has no call left
  // to cancel.
  _countDownOver = {};
  if (plat::Image* image = countDown.get()) plat::Tweens::KillTweens(image);
}

void ButtonCloseContinue::CountDownOver() {
  _countDownOver = {};
  if (StateController* states = StateController::script()) states->ContinueDismissed();
}

void ButtonCloseContinue::ReadFields(const plat::FieldReader& r) {
  UIButton::ReadFields(r);
  r.ReadRef("countDown", countDown);
  r.ReadAsset("timingData", timingData);
  r.Read("reviveDecisionTime", reviveDecisionTime);
}
