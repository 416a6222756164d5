#pragma once
// Tweens the element's rectangle size to showSize on show and hideSize on hide.
#include "ui/UIAnimationComponent.hpp"

class UIResizeAnimation : public UIAnimationComponent {
 public:
  plat::Vec2 showSize;
  plat::Vec2 hideSize;

  void PlayShowAnimation(const AnimationInfo& animationInfo) override { ResizeTo(showSize, animationInfo); }
  void PlayHideAnimation(const AnimationInfo& animationInfo) override { ResizeTo(hideSize, animationInfo); }
  void ReadFields(const plat::FieldReader& r) override;

 private:
  void ResizeTo(plat::Vec2 size, const AnimationInfo& info);
};
