/*
 * Plays each beat as a shake that lasts `time` seconds. No handle is kept, so StopAnimation()
 * prevents further shakes while one already begun plays on.
 */
#include "ui/ButtonAttentionShake.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"

void ButtonAttentionShake::AttentionAnimation() {
  plat::Tweens::ShakeRotation(object(), time, {0, 0, amount}, vibrato, randomness, true);
}

void ButtonAttentionShake::ReadFields(const plat::FieldReader& r) {
  ButtonAttention::ReadFields(r);
  r.Read("amount", amount);
  r.Read("randomness", randomness);
  r.Read("vibrato", vibrato);
}
