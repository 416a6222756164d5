/*
 * Supplies the trigger for the inherited movement: DeadMoveOffset::Move is hooked to the state
 * controller's OnShowEndScreen event and unhooked again.
 */
#include "run/EndScreenMoveOffset.hpp"

#include "platform/scene/Assets.h"
#include "run/StateController.hpp"

void EndScreenMoveOffset::Subscribe() {
  if (!_uiStateController) _uiStateController = plat::Ref<StateController>(StateController::script());
  if (StateController* states = _uiStateController.get())
    states->OnShowEndScreen.Subscribe(AsOffset(), &DeadMoveOffset::Move);
}

// Has to name the same listener, AsOffset(), and the same method as Subscribe, so that the two
// calls match.
void EndScreenMoveOffset::Unsubscribe() {
  if (StateController* states = _uiStateController.PeekUntilReleased())
    states->OnShowEndScreen.Unsubscribe(AsOffset(), &DeadMoveOffset::Move);
}

void EndScreenMoveOffset::ReadFields(const plat::FieldReader& r) {
  DeadMoveOffset::ReadFields(r);
  r.ReadRef("_uiStateController", _uiStateController);
}
