/*
 * Keeps flag and look in step: the flag changes first, so the visual and action hooks already read
 * the new state.
 */
#include "ui/UIToggleButton.hpp"

void UIToggleButton::OnStart() {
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
