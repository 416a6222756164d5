/*
 * Makes the inherited Move run when the state controller announces the continue screen.
 */
#include "run/ContinueScreenMoveOffset.hpp"

#include "platform/scene/Assets.h"
#include "run/StateController.hpp"

void ContinueScreenMoveOffset::Subscribe() {
  // A controller set through ReadFields is kept. The result is stored because Unsubscribe must
  // reach the same controller.
  if (!_uiStateController) _uiStateController = plat::Ref<StateController>(StateController::script());
  if (StateController* states = _uiStateController.get())
    states->OnShowContinueScreen.Subscribe(AsOffset(), &DeadMoveOffset::Move);
}

void ContinueScreenMoveOffset::Unsubscribe() {
  if (StateController* states = _uiStateController.PeekUntilReleased())
    states->OnShowContinueScreen.Unsubscribe(AsOffset(), &DeadMoveOffset::Move);
}

void ContinueScreenMoveOffset::ReadFields(const plat::FieldReader& r) {
  DeadMoveOffset::ReadFields(r);
  r.ReadRef("_uiStateController", _uiStateController);
}
