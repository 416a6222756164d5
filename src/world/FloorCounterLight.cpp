/*
 * Switches a light by starting a size tween and, if there is a fader, a colour fade, with the
 * tween's length taken from the fader's timing.
 */
#include "world/FloorCounterLight.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "ui/AnimationTimingData.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/SwatchColorFader.hpp"

void FloorCounterLight::TurnOn() { Set(true); }
void FloorCounterLight::TurnOff() { Set(false); }

void FloorCounterLight::Set(bool on) {
  _on = on;
  SwatchColorFader* fader = colorFader.get();
  // Without a fader there is no timing to follow: the light just takes its size at once.
  const float time = fader ? fader->GetTimingData()->time() : 0.0f;
  // Ends the previous size tween first, so a quick on and off does not leave two tweens pulling
  // towards 1.2 and 1.
  plat::Tweens::Kill(_scale);
  _scale = plat::Tweens::Scale(object(), on ? kOnScale : 1.0f, time).handle();
  if (fader) fader->FadeToSwatch(on ? onColor : offColor);
}

void FloorCounterLight::OnDestroy() { plat::Tweens::Kill(_scale); }

void FloorCounterLight::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("onColor", onColor);
  r.ReadAsset("offColor", offColor);
  r.ReadRef("colorFader", colorFader);
}
