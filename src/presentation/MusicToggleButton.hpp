#pragma once
// The settings' music switch: on while music is not muted; switching it stores the player's choice
// (with the mixer's transition). The image shows onGraphic or offGraphic at its native size.
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "ui/UIToggleButton.hpp"

class MusicToggleButton : public UIToggleButton {
 public:
  plat::Ref<plat::Image> image;
  plat::SpritePtr onGraphic;
  plat::SpritePtr offGraphic;

  void OnStart() override;
  void SetVisualOn() override;
  void SetVisualOff() override;
  void OnAction() override;
  void OffAction() override;
};
