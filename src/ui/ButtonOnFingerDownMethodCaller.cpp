/*
 * Runs a button's actions at press time, after the base class has handled the press.
 */
#include "ui/ButtonOnFingerDownMethodCaller.hpp"

#include "ui/ButtonActions.hpp"

void ButtonOnFingerDownMethodCaller::Pressed() {
  const plat::Ref<ButtonOnFingerDownMethodCaller> self(this);
  UIButton::Pressed();
  // A copy, so an action that changes onDown does not disturb this loop.
  const std::vector<std::function<void()>> actions = onDown;
  for (const auto& action : actions) {
    if (!self) return;
    if (action) action();
  }
}

void ButtonOnFingerDownMethodCaller::ReadFields(const plat::FieldReader& r) {
  UIButton::ReadFields(r);
  ButtonActions::ReadField(r, "onDown", onDown);
}
