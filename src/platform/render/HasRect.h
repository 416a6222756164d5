#pragma once
// An interface rectangle's anchored position and size, as interface tweens drive them. The interface
// layer's rectangle implements it.
#include "platform/core/Math.h"

namespace plat {

class HasRect {
 public:
  virtual ~HasRect() = default;
  virtual Vec2 GetAnchoredPosition() const = 0;
  virtual void SetAnchoredPosition(Vec2 p) = 0;
  virtual Vec2 GetSize() const = 0;
  virtual void SetSize(Vec2 s) = 0;
};

}  // namespace plat
