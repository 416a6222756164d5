#include "ui/ButtonMethodCaller.hpp"

#include "ui/ButtonActions.hpp"

void ButtonMethodCaller::ClickAction() {
  const plat::Ref<ButtonMethodCaller> self(this);
  // A copy: an action may change the list (or destroy the button).
  const std::vector<std::function<void()>> actions = onClick;
  for (const auto& action : actions) {
    if (action) action();
    if (!self) return;
  }
}

void ButtonMethodCaller::ReadFields(const plat::FieldReader& r) {
  UIButton::ReadFields(r);
  ButtonActions::ReadField(r, "onClick", onClick);
}
