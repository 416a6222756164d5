/*
 * Holds the on/off state; clicks, TurnOn and TurnOff go through Toggle, which stores the state
 * before it calls the look and then the action.
 */
#include "ui/UIToggleButton.hpp"

#include "platform/scene/Assets.h"

void UIToggleButton::OnStart() {
  // With startOn false, an authored _isOn still counts.
  if (startOn) _isOn = true;
  if (_isOn)
    SetVisualOn();
  else
    SetVisualOff();
}

void UIToggleButton::Toggle() {
  if (_isOn) {
    _isOn = false;
    SetVisualOff();
    OffAction();
  } else {
    _isOn = true;
    SetVisualOn();
    OnAction();
  }
}

void UIToggleButton::TurnOn() {
  if (!_isOn) Toggle();
}

void UIToggleButton::TurnOff() {
  if (_isOn) Toggle();
}

void UIToggleButton::ReadFields(const plat::FieldReader& r) {
  ButtonBase::ReadFields(r);
  r.Read("_isOn", _isOn);
  r.Read("startOn", startOn);
}
