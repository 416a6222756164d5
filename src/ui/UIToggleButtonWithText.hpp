#pragma once
// A toggle button whose label reads onString or offString (localized terms) and follows a change of
// language.
#include "platform/core/Handle.h"
#include "platform/loc/LocalizedString.h"
#include "ui/UIToggleButton.hpp"

namespace plat {
class Text;
}

class UIToggleButtonWithText : public UIToggleButton {
 public:
  plat::Ref<plat::Text> text;
  plat::LocalizedString onString;
  plat::LocalizedString offString;

  void OnCreate() override;
  void OnDestroy() override;
  void SetVisualOn() override { UpdateText(); }
  void SetVisualOff() override { UpdateText(); }
  void UpdateText();
  // Authored fields. "onString" and "offString" are terms.
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  UIToggleButtonWithText() = default;
};
