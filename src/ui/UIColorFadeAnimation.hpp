#pragma once
// Tweens the element's graphic colour (all four channels) to showSwatch on show and hideSwatch on
// hide. A missing swatch leaves the colour alone.
#include "ui/UIAnimationComponent.hpp"

class ColorSwatch;

class UIColorFadeAnimation : public UIAnimationComponent {
 public:
  ColorSwatch* showSwatch = nullptr;
  ColorSwatch* hideSwatch = nullptr;

  void PlayShowAnimation(const AnimationInfo& animationInfo) override { FadeTo(showSwatch, animationInfo); }
  void PlayHideAnimation(const AnimationInfo& animationInfo) override { FadeTo(hideSwatch, animationInfo); }
  void ReadFields(const plat::FieldReader& r) override;

 private:
  void FadeTo(const ColorSwatch* swatch, const AnimationInfo& info);
};
