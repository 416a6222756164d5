#pragma once
// Scales the element's node uniformly to `scale` on show and `hideScale` on hide.
#include "ui/UIAnimationComponent.hpp"

class UIScaleAnimation : public UIAnimationComponent {
 public:
  float scale = 1;
  float hideScale = 0;

  void PlayShowAnimation(const AnimationInfo& animationInfo) override { ScaleTo(scale, animationInfo); }
  void PlayHideAnimation(const AnimationInfo& animationInfo) override { ScaleTo(hideScale, animationInfo); }
  void ReadFields(const plat::FieldReader& r) override;

 private:
  void ScaleTo(float s, const AnimationInfo& info);
};
