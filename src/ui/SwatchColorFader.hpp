#pragma once
// Colours a world sprite from swatches (pressure plates, lights), at once or faded with the
// fader's timing and easing on game time. A new fade replaces this fader's previous one, so the
// sprite always ends on the last swatch asked for.
#include "platform/core/Handle.h"
#include "platform/tween/TweenHandle.h"
#include "ui/BaseAnimation.hpp"

class AnimationTimingData;
class ColorSwatch;

namespace plat {
class SpriteRenderer;
}

class SwatchColorFader : public BaseAnimation {
 public:
  ColorSwatch* _currentSwatch = nullptr;
  plat::Ref<plat::SpriteRenderer> _spriteRenderer;

  // Stops this fader's fade; writes the colour only when it differs (colour equality).
  void ApplySwatch(ColorSwatch* swatch);
  // Timing: customTimingData when given, else the fader's own (or the project default).
  void FadeToSwatch(ColorSwatch* swatch, AnimationTimingData* customTimingData = nullptr);
  plat::SpriteRenderer* GetSpriteRenderer();
  ColorSwatch* GetCurrentSwatch() const { return _currentSwatch; }

 private:
  plat::TweenHandle _fade;
};
