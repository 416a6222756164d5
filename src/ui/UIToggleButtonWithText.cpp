/*
 * Writes the label from the on/off state whenever the look is set or the language changes,
 * subscribing in OnCreate and unsubscribing in OnDestroy.
 */
#include "ui/UIToggleButtonWithText.hpp"

#include "platform/scene/Assets.h"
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
  // Both looks end here, so _isOn must already hold the new state, as Toggle ensures.
  if (plat::Text* label = text.get()) label->SetText(_isOn ? onString.Get() : offString.Get());
}

void UIToggleButtonWithText::ReadFields(const plat::FieldReader& r) {
  UIToggleButton::ReadFields(r);
  r.ReadRef("text", text);
  r.Read("onString", onString.term);
  r.Read("offString", offString.term);
}
