#pragma once
// The settings' music switch: on while music is not muted; switching it stores the player's choice
// (with the mixer's transition).
#include "ui/GraphicToggleButton.hpp"

class MusicToggleButton : public GraphicToggleButton {
 public:
  void OnStart() override;
  void OnAction() override;
  void OffAction() override;
};
