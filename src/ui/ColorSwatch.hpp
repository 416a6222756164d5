#pragma once
// One shared colour (pressure plates, lights, backgrounds, masks). Designers pick swatches instead
// of typing colours, so a palette change is one file.
#include "platform/core/Math.h"
#include "platform/scene/Assets.h"

class ColorSwatch : public plat::DataAsset {
 public:
  ColorSwatch() = default;
  explicit ColorSwatch(plat::Color c) : color(c) {}

  plat::Color color{1, 1, 1, 1};  // opaque white unless authored

  void ReadFields(const plat::FieldReader& r) override;

  // The game's colour equality: the squared channel differences (alpha included) sum to less than
  // 9.9999994e-11, so colours that went through a tween still compare equal to their target.
  static bool SameColor(plat::Color a, plat::Color b);
};
