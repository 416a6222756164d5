/*
 * Punches the scale on an allowed click, after completing the tweens that target this object.
 */
#include "ui/ButtonPunchScaleOnClick.hpp"

#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"

void ButtonPunchScaleOnClick::ClickAllowed() {
  plat::Tweens::KillTweens(&object(), true);
  plat::Tweens::PunchScale(object(), scaleTo, time, vibrato, elasticity);
}
