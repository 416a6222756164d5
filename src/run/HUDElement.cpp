/*
 * Keeps one interface element's visibility in step with the interface state. OnStart finds the
 * animation and the state controller, subscribes, and applies the current state by hand; from then
 * on OnStateChange picks Show or Hide.
 */
#include "run/HUDElement.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "run/StateController.hpp"
#include "ui/UIShowHideAnimation.hpp"

void HUDElement::OnStart() {
  if (!showHideAnimation)
    showHideAnimation = plat::Ref<UIShowHideAnimation>(object().GetComponent<UIShowHideAnimation>());
  _stateController = plat::Ref<StateController>(StateController::script());
  StateController* states = _stateController.get();
  if (!states) return;
  states->OnStateChange.Subscribe(this, &HUDElement::OnStateChange);
  // The event reports changes, so without this call the element would ignore the state it starts
  // in until the next change.
  OnStateChange(states->GetCurrentState());
}

void HUDElement::OnDestroy() {
  if (StateController* states = _stateController.PeekUntilReleased())
    states->OnStateChange.Unsubscribe(this, &HUDElement::OnStateChange);
}

void HUDElement::OnStateChange(UIState state) {
  UIShowHideAnimation* a = showHideAnimation.get();
  if (!a) return;
  if (!StateController::Matches(state, showWhen))
    a->Hide();
  else
    a->Show();
}

void HUDElement::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("showHideAnimation", showHideAnimation);
  ReadUIStates(r, "showWhen", showWhen);
}
