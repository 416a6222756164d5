#pragma once
#include "platform/scene/Component.h"

// A loading spinner: turns by a fixed 20 degrees each frame (not scaled by frame time).
class Preloader : public plat::Component {
 public:
  static constexpr float kDegreesPerFrame = 20.0f;
  void OnUpdate() override;
};
