#pragma once
// Scales an overlay's panel: an OPEN animation grows it from nothing to its start scale, a CLOSE one
// shrinks it to nothing.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "ui/OverlayTimedAnimation.hpp"

namespace plat {
class RectTransform;
}

class OverlayScaleAnimation : public OverlayTimedAnimation {
 public:
  plat::Ease ease = plat::Ease::OutBack;
  plat::Ref<plat::RectTransform> _rect;  // this object's when not set
  plat::Vec3 _startScale{1, 1, 1};
  plat::Vec3 _endScale{};

  void OnCreate() override;
  void PlayAnimation() override;
  // Authored fields. "ease" by its name ("OutBack", ...).
  void ReadFields(const plat::FieldReader& r) override;
};
