#pragma once
// A toggle button whose image shows onGraphic or offGraphic at the sprite's native size (the sound,
// music and running switches of the settings).
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "ui/UIToggleButton.hpp"

class GraphicToggleButton : public UIToggleButton {
 public:
  plat::Ref<plat::Image> image;
  plat::SpritePtr onGraphic;
  plat::SpritePtr offGraphic;

  void SetVisualOn() override { Show(onGraphic); }
  void SetVisualOff() override { Show(offGraphic); }
  void ReadFields(const plat::FieldReader& r) override;

 private:
  void Show(const plat::SpritePtr& sprite);
};
