#pragma once
// The primary pointer button as finger 0 (MouseButton mode). On a touch screen the engine drives the
// primary pointer with the first finger, so this also serves phones.
#include "snake/MultitouchResolver.hpp"

class MultitouchResolverMouseButton : public MultitouchResolver {
 public:
  static constexpr int kFingerId = 0;
  void Update() override;
};
