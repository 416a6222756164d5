#pragma once
// A toggle button with a text label whose on and off actions are lists of callbacks, as
// ButtonMethodCaller's click is: settings switches are built from it without a class each.
#include <functional>
#include <vector>

#include "ui/UIToggleButtonWithText.hpp"

class ToggleButtonMethodCaller : public UIToggleButtonWithText {
 public:
  std::vector<std::function<void()>> onAction;
  std::vector<std::function<void()>> offAction;
  // Where the switch's state comes from when it is made (the player's stored choice); none keeps _isOn.
  std::function<bool()> stateSource;

  // With a state source: takes its state and shows the matching label.
  void OnCreate() override;

  void OnAction() override { Run(onAction); }
  void OffAction() override { Run(offAction); }
  // "onAction" and "offAction": lists of registered action names, "stateSource" a registered state's
  // name (see ButtonActions).
  void ReadFields(const plat::FieldReader& r) override;

 private:
  void Run(const std::vector<std::function<void()>>& actions);
};
