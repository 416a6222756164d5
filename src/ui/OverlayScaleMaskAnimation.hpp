#pragma once
// Opens or closes an overlay's mask rectangle vertically: OPEN grows it from 70 units high to its
// authored size, CLOSE shrinks it to 70 units high. Width and height never drop below 0.1.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "ui/OverlayTimedAnimation.hpp"

namespace plat {
class RectTransform;
}

class OverlayScaleMaskAnimation : public OverlayTimedAnimation {
 public:
  static constexpr float COLLAPSED_HEIGHT = 70;
  static constexpr float MIN_SIZE = 0.1f;

  plat::Ease ease = plat::Ease::OutQuad;
  plat::Ref<plat::RectTransform> _rect;  // this object's when not set
  plat::Vec2 _endSize{};

  void OnCreate() override;
  void PlayAnimation() override;
  // Authored fields. "ease" by its name ("OutQuad", ...).
  void ReadFields(const plat::FieldReader& r) override;
};
