#pragma once
// A button that runs a list of actions on each allowed click. In code the list holds the callbacks
// themselves; an authored template names them (see ButtonActions).
#include <functional>
#include <vector>

#include "ui/UIButton.hpp"

class ButtonMethodCaller : public UIButton {
 public:
  std::vector<std::function<void()>> onClick;

  void ClickAction() override;
  // "onClick": a list of registered action names.
  void ReadFields(const plat::FieldReader& r) override;
};
