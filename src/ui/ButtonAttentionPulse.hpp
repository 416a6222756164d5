#pragma once
// Attention by a punch of the button's scale.
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"
#include "ui/ButtonAttention.hpp"

class ButtonAttentionPulse : public ButtonAttention {
 public:
  plat::Vec3 scaleTo{0.1f, 0.1f, 0};
  int vibrato = 5;
  float elasticity = 3;  // the tween facility clamps it to 1
  plat::TweenHandle _currentTween;

  void StopAnimation() override;
  void AttentionAnimation() override;
  void ReadFields(const plat::FieldReader& r) override;
};
