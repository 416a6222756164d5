#pragma once
// An overlay animation played by a show/hide controller: OPEN shows the controller, CLOSE hides it,
// and the animation completes when the controller reports shown or hidden.
#include "platform/core/Handle.h"
#include "ui/OverlayAnimation.hpp"

class UIAnimationController;

class UIOverlayAnimation : public OverlayAnimation {
 public:
  plat::Ref<UIAnimationController> animationController;

  void Play() override;
  void PlayAnimation() override;
  void ReadFields(const plat::FieldReader& r) override;

 private:
  void ControllerDone();
};
