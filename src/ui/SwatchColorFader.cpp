/*
 * Both entry points stop the running fade, record the swatch, and then either set the sprite's
 * colour or start a tween towards it. The handle in _fade is the state they share. A null swatch
 * is turned away before anything is touched, so a fade already under way goes on.
 */
#include "ui/SwatchColorFader.hpp"

#include <algorithm>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "ui/AnimationTimingData.hpp"
#include "ui/ColorSwatch.hpp"

namespace {
plat::Color Clamped(plat::Color c) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f)};
}
}  // namespace

plat::SpriteRenderer* SwatchColorFader::GetSpriteRenderer() {
  if (_spriteRenderer.IsEmpty())
    _spriteRenderer = plat::Ref<plat::SpriteRenderer>(object().GetComponent<plat::SpriteRenderer>());
  return _spriteRenderer.get();
}

void SwatchColorFader::ApplySwatch(ColorSwatch* swatch) {
  if (!swatch) return;
  plat::Tweens::Kill(_fade);
  _fade = {};
  // Remembered even when the colour already matches: a fade it cut may have been heading elsewhere.
  _currentSwatch = swatch;
  plat::SpriteRenderer* sprite = GetSpriteRenderer();
  if (!sprite || ColorSwatch::SameColor(sprite->color(), swatch->color)) return;
  sprite->SetColor(swatch->color);
}

void SwatchColorFader::FadeToSwatch(ColorSwatch* swatch, AnimationTimingData* customTimingData) {
  if (!swatch) return;
  plat::Tweens::Kill(_fade);
  _fade = {};
  _currentSwatch = swatch;
  plat::SpriteRenderer* sprite = GetSpriteRenderer();
  // Without a sprite the swatch is still recorded, but nothing is tweened.
  if (!sprite) return;
  const AnimationTimingData* timing = customTimingData ? customTimingData : GetTimingData();
  // The update callback keeps a handle rather than the raw pointer and checks it on every step,
  // because the sprite may be destroyed during the fade.
  const plat::Ref<plat::SpriteRenderer> target(sprite);
  plat::TweenBuilder tween = plat::Tweens::Color(sprite, swatch->color, timing->time());
  tween.Delay(timing->delay);
  SetEaseOnTween(tween);
  // Overshooting eases must not leave the colour range.
  tween.OnUpdate([target] {
    // A channel that the ease pushes to 1.05 is written back as 1, and one at -0.02 as 0.
    if (plat::SpriteRenderer* s = target.get()) s->SetColor(Clamped(s->color()));
  });
  _fade = tween.handle();
}
