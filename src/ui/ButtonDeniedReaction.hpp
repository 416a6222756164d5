#pragma once
// Feedback for a refused click: the button wobbles about z (+shakeAmount, -shakeAmount, back to
// startRotate), pulses its scale once, and the localized `term`, when there is one, is shown as a
// toast. The wobble is one sequence and the pulse one yoyo tween, so completing them early (the next
// refusal does) always leaves the button upright at its own scale.
#include "platform/loc/LocalizedString.h"
#include "platform/tween/TweenHandle.h"
#include "ui/ButtonComponent.hpp"

class ButtonDeniedReaction : public ButtonComponent {
 public:
  float shakeAmount = 10;  // degrees
  float shakeTime = 0.05f;
  float scaleTime = 0.1f;
  float scaleAmount = 1.1f;
  plat::LocalizedString term;
  float startRotate = 0;

  void ClickDenied() override;
  // Virtual operation added.
  virtual std::string GetMessage();

  // The wobble's second and third legs (tweens not yet started).
  plat::TweenHandle Back();
  plat::TweenHandle Return();
  // Authored fields. "term": the toast's term.
  void ReadFields(const plat::FieldReader& r) override;

 private:
  plat::TweenHandle RotateTo(float z);
};
