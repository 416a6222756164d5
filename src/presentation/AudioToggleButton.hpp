#pragma once
// The settings' sound switch: on while sounds are not muted; switching it stores the player's choice
// (with the mixer's transition).
#include "ui/GraphicToggleButton.hpp"

class AudioToggleButton : public GraphicToggleButton {
 public:
  void OnStart() override;
  void OnAction() override;
  void OffAction() override;
};
