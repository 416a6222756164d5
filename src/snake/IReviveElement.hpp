#pragma once
#include "snake/RevivePosition.hpp"

// Something that knows where a revive near it puts the snake (doorways and their door cells).
class IReviveElement {
 public:
  virtual ~IReviveElement() = default;
  virtual RevivePosition GetRevivePosition() const = 0;
};
