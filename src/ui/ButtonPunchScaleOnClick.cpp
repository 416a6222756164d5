/*
 * Restarts a scale punch on the button's object at an allowed click.
 */
#include "ui/ButtonPunchScaleOnClick.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"

void ButtonPunchScaleOnClick::ClickAllowed() {
  // This reaches other tweens on the object too, so a wobble or pulse from ButtonDeniedReaction
  // jumps to its end.
  plat::Tweens::KillTweens(&object(), true);
  plat::Tweens::PunchScale(object(), scaleTo, time, vibrato, elasticity);
}

void ButtonPunchScaleOnClick::ReadFields(const plat::FieldReader& r) {
  ButtonComponent::ReadFields(r);
  r.Read("scaleTo", scaleTo);
  r.Read("time", time);
  r.Read("vibrato", vibrato);
  r.Read("elasticity", elasticity);
}
