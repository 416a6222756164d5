#pragma once
// Attention by a shake of the button's rotation about z, fading out.
#include "ui/ButtonAttention.hpp"

class ButtonAttentionShake : public ButtonAttention {
 public:
  float amount = 10;  // degrees
  float randomness = 90;
  int vibrato = 10;

  void AttentionAnimation() override;
  void ReadFields(const plat::FieldReader& r) override;
};
