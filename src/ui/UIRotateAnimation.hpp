#pragma once
// Turns the element back to its start rotation on show, and on hide away from it by a random
// amount per axis (x, then y, then z drawn from the engine generator between min and max).
#include "ui/UIAnimationComponent.hpp"

class UIRotateAnimation : public UIAnimationComponent {
 public:
  plat::Vec3 minHideRotateAmount;
  plat::Vec3 maxHideRotateAmount;
  plat::Vec3 _startRotation;  // local Euler angles, remembered on first use or at start

  void OnStart() override { EnsureStarted(); }
  void PlayShowAnimation(const AnimationInfo& animationInfo) override;
  void PlayHideAnimation(const AnimationInfo& animationInfo) override;
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  void EnsureStarted() override;

 private:
  void RotateTo(plat::Vec3 euler, const AnimationInfo& info);
  bool _started = false;
};
