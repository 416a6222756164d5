/*
 * Runs a toggle button's on and off callback lists and, on creation, takes the state from
 * stateSource without running either list.
 */
#include "ui/ToggleButtonMethodCaller.hpp"

#include "ui/ButtonActions.hpp"

void ToggleButtonMethodCaller::OnCreate() {
  UIToggleButtonWithText::OnCreate();
  if (!stateSource) return;
  _isOn = stateSource();
  UpdateText();
}

void ToggleButtonMethodCaller::Run(const std::vector<std::function<void()>>& actions) {
  // An action may destroy this button or change its lists, so the loop walks a copy and stops once
  // the button is gone.
  const plat::Ref<ToggleButtonMethodCaller> self(this);
  const std::vector<std::function<void()>> copy = actions;
  for (const auto& action : copy) {
    if (!self) return;
    if (action) action();
  }
}

void ToggleButtonMethodCaller::ReadFields(const plat::FieldReader& r) {
  UIToggleButtonWithText::ReadFields(r);
  ButtonActions::ReadField(r, "onAction", onAction);
  ButtonActions::ReadField(r, "offAction", offAction);
  ButtonActions::ReadStateField(r, "stateSource", stateSource);
}
