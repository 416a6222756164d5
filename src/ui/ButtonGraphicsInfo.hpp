#pragma once
// The enabled and disabled look of a button: a background sprite and a colour for its other graphics.
#include "platform/render/Sprite.h"
#include "platform/scene/Assets.h"

class ColorSwatch;

class ButtonGraphicsInfo : public plat::DataAsset {
 public:
  plat::SpritePtr enabledBackgroundGraphic;
  ColorSwatch* enabledGraphicsColor = nullptr;
  plat::SpritePtr disabledBackgroundGraphic;
  ColorSwatch* disabledGraphicsColor = nullptr;

  // Sprites as {"asset": sprite name}, colours as {"asset": swatch}.
  void ReadFields(const plat::FieldReader& r) override;
};
