#pragma once
// A button that acts as soon as it is pressed (no waiting for the release): Pressed raises OnPressed,
// then runs the actions of onDown. Its click does nothing.
#include <functional>
#include <vector>

#include "ui/UIButton.hpp"

class ButtonOnFingerDownMethodCaller : public UIButton {
 public:
  std::vector<std::function<void()>> onDown;

  void ClickAction() override {}
  void Pressed() override;
  // "onDown": a list of registered action names.
  void ReadFields(const plat::FieldReader& r) override;
};
