/*
 * Turns interface state changes into calls of the virtual Show and Hide, which subclasses fill in.
 */
#include "run/ShowHide.hpp"

#include "platform/scene/Assets.h"
#include "run/StateController.hpp"

void ShowHide::OnStart() {
  _stateController = plat::Ref<StateController>(StateController::script());
  StateController* states = _stateController.get();
  if (!states) return;
  states->OnStateChange.Subscribe(this, &ShowHide::OnStateChange);
  // The event reports only later changes, so the current state is applied by hand. While that is
  // NONE, Matches holds for every mask and Show runs.
  OnStateChange(states->GetCurrentState());
}

void ShowHide::OnDestroy() {
  if (StateController* states = _stateController.PeekUntilReleased())
    states->OnStateChange.Unsubscribe(this, &ShowHide::OnStateChange);
}

void ShowHide::OnStateChange(UIState state) {
  if (!StateController::Matches(state, showWhen))
    Hide();
  else
    Show();
}

void ShowHide::ReadFields(const plat::FieldReader& r) { ReadUIStates(r, "showWhen", showWhen); }
