#pragma once
// Feedback for an allowed click: a punch of the button's scale (a running one is completed first, so
// quick clicks never leave the button grown).
#include "platform/core/Math.h"
#include "ui/ButtonComponent.hpp"

class ButtonPunchScaleOnClick : public ButtonComponent {
 public:
  plat::Vec3 scaleTo{0.1f, 0.1f, 0};
  float time = 0.2f;
  int vibrato = 2;
  float elasticity = 3;  // the tween facility clamps it to 1
  bool _pulsating = false;

  void ClickAllowed() override;
  void ReadFields(const plat::FieldReader& r) override;
};
