/*
 * Plays each beat as a punch of the scale and keeps the tween's handle so that a stop can settle
 * it at once. The base stops the routine first, so no new beat follows.
 */
#include "ui/ButtonAttentionPulse.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"

void ButtonAttentionPulse::StopAnimation() {
  ButtonAttention::StopAnimation();
  // Completed, not killed: the button returns to its own scale.
  plat::Tweens::Complete(_currentTween);
  plat::Tweens::Kill(_currentTween);
  _currentTween.Reset();
}

void ButtonAttentionPulse::AttentionAnimation() {
  // The handle holds the latest punch only.
  _currentTween = plat::Tweens::PunchScale(object(), scaleTo, time, vibrato, elasticity);
}

void ButtonAttentionPulse::ReadFields(const plat::FieldReader& r) {
  ButtonAttention::ReadFields(r);
  r.Read("scaleTo", scaleTo);
  r.Read("vibrato", vibrato);
  r.Read("elasticity", elasticity);
}
