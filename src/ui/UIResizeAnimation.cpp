/*
 * Drives the size of the element's rectangle to the requested value, at once or through a tracked
 * tween.
 */
#include "ui/UIResizeAnimation.hpp"

#include "platform/scene/Assets.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIShowHideAnimation.hpp"

void UIResizeAnimation::ResizeTo(plat::Vec2 size, const AnimationInfo& info) {
  // The previous resize is stopped first; otherwise a hide begun during a show would leave two
  // tweens writing the same size.
  KillOwnTweens();
  UIShowHideAnimation* element = GetShowHideAnimation();
  plat::RectTransform* rect = element ? element->GetRectTransform() : nullptr;
  if (!rect) return;
  if (info.IsInstant()) {
    rect->SetSize(size);
    return;
  }
  plat::TweenBuilder tween = plat::Tweens::Size(rect, size, info.GetAnimationTime());
  info.SetupTween(tween, Debug());
  Track(tween);
}

void UIResizeAnimation::ReadFields(const plat::FieldReader& r) {
  UIAnimationComponent::ReadFields(r);
  r.Read("showSize", showSize);
  r.Read("hideSize", hideSize);
}
