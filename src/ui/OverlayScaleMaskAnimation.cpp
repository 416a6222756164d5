/*
 * Fixes the mask's end size at creation and tweens to it on play; only the height differs between
 * start and end.
 */
#include "ui/OverlayScaleMaskAnimation.hpp"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiFields.hpp"

void OverlayScaleMaskAnimation::OnCreate() {
  OverlayTimedAnimation::OnCreate();
  if (!_rect) _rect = plat::Ref<plat::RectTransform>(plat::RectTransform::Of(object()));
  plat::RectTransform* rect = _rect.get();
  if (!rect) return;
  // Read before the rectangle is collapsed, or OPEN would lose its target. For 600 x 400, OPEN
  // sets 600 x 70 and grows back to 600 x 400, while CLOSE aims for 600 x 70.
  const plat::Vec2 size = rect->GetSize();
  if (animationType == AnimationType::OPEN) {
    _endSize = size;
    rect->SetSize({size.x, COLLAPSED_HEIGHT});
  } else {
    _endSize = {size.x, COLLAPSED_HEIGHT};
  }
}

void OverlayScaleMaskAnimation::PlayAnimation() {
  plat::RectTransform* rect = _rect.get();
  if (!rect) return;
  // The callback holds a weak reference, as the rectangle may be gone while the tween still
  // updates.
  const plat::Ref<plat::RectTransform> target = _rect;
  plat::Tweens::Size(rect, _endSize, animationTime).Delay(delay).Ease(ease).OnUpdate([target] {
    if (plat::RectTransform* r = target.get()) {
      const plat::Vec2 s = r->GetSize();
      // An easing that overshoots can pass the end size: 600 x -3 is set to 600 x 0.1.
      if (s.x < MIN_SIZE || s.y < MIN_SIZE) r->SetSize({std::max(s.x, MIN_SIZE), std::max(s.y, MIN_SIZE)});
    }
  });
}

void OverlayScaleMaskAnimation::ReadFields(const plat::FieldReader& r) {
  OverlayTimedAnimation::ReadFields(r);
  UiFields::ReadEase(r, "ease", ease);
  r.ReadRef("_rect", _rect);
}
