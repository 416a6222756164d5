#pragma once
// Anything drawn with a tint colour (sprites, interface graphics). Colour and fade tweens drive it.
#include "platform/core/Math.h"

namespace plat {

class HasColor {
 public:
  virtual ~HasColor() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color c) = 0;
};

}  // namespace plat
