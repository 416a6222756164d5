/*
 * Plays each attention beat as one rotation shake about z, lasting `time` seconds.
 */
#include "ui/ButtonAttentionShake.hpp"

#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"

void ButtonAttentionShake::AttentionAnimation() {
  plat::Tweens::ShakeRotation(object(), time, {0, 0, amount}, vibrato, randomness, true);
}
