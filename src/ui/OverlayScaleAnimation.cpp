/*
 * Fixes the end scale at creation and tweens the panel to it when the animation plays.
 */
#include "ui/OverlayScaleAnimation.hpp"

#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiFields.hpp"

void OverlayScaleAnimation::OnCreate() {
  OverlayTimedAnimation::OnCreate();
  if (!_rect) _rect = plat::Ref<plat::RectTransform>(plat::RectTransform::Of(object()));
  plat::RectTransform* rect = _rect.get();
  if (animationType == AnimationType::OPEN) {
    _endScale = _startScale;
    // Collapsed already at creation, so the panel is not seen at full size before the tween, which
    // may have a delay, begins.
    if (rect) rect->transform().SetLocalScale({0, 0, 0});
  } else {
    // A CLOSE animation leaves the current scale alone until it plays.
    _endScale = {0, 0, 0};
  }
}

void OverlayScaleAnimation::PlayAnimation() {
  if (plat::RectTransform* rect = _rect.get())
    plat::Tweens::Scale(rect->object(), _endScale, animationTime).Delay(delay).Ease(ease);
}

void OverlayScaleAnimation::ReadFields(const plat::FieldReader& r) {
  OverlayTimedAnimation::ReadFields(r);
  UiFields::ReadEase(r, "ease", ease);
  r.ReadRef("_rect", _rect);
}
