/*
 * Hooks DeadMoveOffset::Move to the state controller's end screen event. The controller found on
 * subscribing is kept, so unsubscribing looks none up and does nothing when none is left.
 */
#include "run/EndScreenMoveOffset.hpp"

#include "run/StateController.hpp"

void EndScreenMoveOffset::Subscribe() {
  if (!_uiStateController) _uiStateController = plat::Ref<StateController>(StateController::script());
  if (StateController* states = _uiStateController.get())
    states->OnShowEndScreen.Subscribe(AsOffset(), &DeadMoveOffset::Move);
}

void EndScreenMoveOffset::Unsubscribe() {
  if (StateController* states = _uiStateController.PeekUntilReleased())
    states->OnShowEndScreen.Unsubscribe(AsOffset(), &DeadMoveOffset::Move);
}
