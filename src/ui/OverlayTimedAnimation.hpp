#pragma once
// An overlay animation of a fixed length: it completes delay + animationTime seconds after it plays
// (game time, like its tweens).
#include "platform/scene/Calls.h"
#include "ui/OverlayAnimation.hpp"

class OverlayTimedAnimation : public OverlayAnimation {
 public:
  float animationTime = 0.25f;
  float delay = 0;

  void Play() override;
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  OverlayTimedAnimation() = default;

 private:
  plat::CallHandle _completion;
};
