#pragma once
// A button that is on or off. A click toggles it and runs OnAction() or OffAction(); the look follows
// through SetVisualOn() / SetVisualOff(). At start only the look is set (startOn turns it on first);
// no action runs.
#include "ui/UIButton.hpp"

class UIToggleButton : public UIButton {
 public:
  bool _isOn = false;
  bool startOn = false;

  void OnStart() override;
  void ClickAction() override { Toggle(); }

  // Virtual operations added, in slot order.
  virtual void SetVisualOn() = 0;
  virtual void SetVisualOff() = 0;
  virtual void OnAction() = 0;
  virtual void OffAction() = 0;

  void Toggle();
  // Only when the state changes.
  void TurnOn();
  void TurnOff();
  bool IsOn() const { return _isOn; }
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  UIToggleButton() = default;
};
