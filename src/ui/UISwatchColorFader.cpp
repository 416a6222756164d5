/*
 * Sets or fades a graphic's colour to a swatch, holding one fade handle so that a new call first
 * kills this fader's running fade. _currentSwatch names the target from the start of a fade, not
 * from its end.
 */
#include "ui/UISwatchColorFader.hpp"

#include <algorithm>

#include "platform/scene/Assets.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "ui/AnimationTimingData.hpp"
#include "ui/ColorSwatch.hpp"

void UISwatchColorFader::ApplySwatch(ColorSwatch* swatch) {
  if (!swatch) return;
  // A fade left running would go on adding its changes to the colour set below.
  plat::Tweens::Kill(_fade);
  _fade = {};
  _currentSwatch = swatch;
  if (plat::Graphic* g = GetGraphic()) g->SetColor(swatch->color);
}

void UISwatchColorFader::FadeToSwatch(ColorSwatch* swatch, AnimationTimingData* customTimingData) {
  if (!swatch) return;
  // Restart from where the colour is now: the killed fade keeps what it already added.
  plat::Tweens::Kill(_fade);
  _fade = {};
  _currentSwatch = swatch;
  plat::Graphic* g = GetGraphic();
  if (!g) return;
  const AnimationTimingData* timing = customTimingData ? customTimingData : GetTimingData();
  const plat::Ref<plat::Graphic> target(g);
  plat::TweenBuilder tween = plat::Tweens::Color(g, swatch->color, timing->time());
  tween.Delay(timing->delay).Blendable().RealTime();
  SetEaseOnTween(tween);
  // Blended fades add up: two that each add 0.5 to a channel at 0.5 would reach 1.5, so it is
  // clamped to 1.
  tween.OnUpdate([target] {
    if (plat::Graphic* graphic = target.get()) {
      const plat::Color c = graphic->GetColor();
      graphic->SetColor({std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                         std::clamp(c.a, 0.0f, 1.0f)});
    }
  });
  _fade = tween.handle();
}

void UISwatchColorFader::ReadFields(const plat::FieldReader& r) {
  UIAnimation::ReadFields(r);
  ColorSwatch* start = nullptr;
  r.ReadAsset("_currentSwatch", start);
  if (start) ApplySwatch(start);
}
