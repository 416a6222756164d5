#pragma once
// The settings' control-scheme button: a click goes to the next scheme and says which one in a toast;
// its label names the active scheme and follows every change (the switch key changes it too).
#include <string>

#include "platform/core/Handle.h"
#include "platform/loc/LocalizedString.h"
#include "ui/UIButton.hpp"

namespace plat {
class FieldReader;
class Text;
}  // namespace plat

class ControlSchemeButton : public UIButton {
 public:
  plat::Ref<plat::Text> _label;
  plat::LocalizedString labelTerm = "Settings/Controls";  // "{0}" becomes the scheme's name
  static constexpr const char* kToastTerm = "Toast/Controls";
  plat::LocalizedString toastTerm = kToastTerm;

  void OnCreate() override;
  void OnDestroy() override;
  void ClickAction() override;
  void UpdateLabel();

  // "_label" {"ref"}; "labelTerm", "toastTerm": terms.
  void ReadFields(const plat::FieldReader& r) override;

  // Goes to the next control scheme and says which one in a toast from `toastPattern` (the button's
  // click and the switch key both).
  static void GoToNextSchemeAndSay(const std::string& toastPattern);
  // The active scheme's translated name, "-" when there is none.
  static std::string ActiveSchemeName();
  // `pattern` with "{0}" replaced by `value`.
  static std::string Format(const std::string& pattern, const std::string& value);
};
