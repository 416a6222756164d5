/*
 * Shows the label for the current state and renews it when the language changes, with the listener
 * added in OnCreate and removed in OnDestroy.
 */
#include "ui/UIToggleButtonWithText.hpp"

#include "platform/ui/Text.h"

void UIToggleButtonWithText::OnCreate() {
  UIToggleButton::OnCreate();
  plat::Loc::OnLanguageChanged().SubscribeOnce(this, &UIToggleButtonWithText::UpdateText);
}

void UIToggleButtonWithText::OnDestroy() {
  plat::Loc::OnLanguageChanged().Unsubscribe(this, &UIToggleButtonWithText::UpdateText);
  UIToggleButton::OnDestroy();
}

void UIToggleButtonWithText::UpdateText() {
  if (plat::Text* label = text.get()) label->SetText(_isOn ? onString.Get() : offString.Get());
}
