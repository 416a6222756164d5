#pragma once
// Fades the element's graphic (or, with fadeChildren, every graphic below the element, its own and
// inactive ones included) to maxAlpha on show and minAlpha on hide. Only alpha changes.
#include <vector>

#include "ui/UIAnimationComponent.hpp"

namespace plat {
class Graphic;
}

class UIFadeAnimation : public UIAnimationComponent {
 public:
  float minAlpha = 0;
  float maxAlpha = 1;
  bool fadeChildren = false;

  void PlayShowAnimation(const AnimationInfo& animationInfo) override { FadeTo(maxAlpha, animationInfo); }
  void PlayHideAnimation(const AnimationInfo& animationInfo) override { FadeTo(minAlpha, animationInfo); }
  void ReadFields(const plat::FieldReader& r) override;

 private:
  void FadeTo(float alpha, const AnimationInfo& info);
  std::vector<plat::Graphic*> Targets();
};
