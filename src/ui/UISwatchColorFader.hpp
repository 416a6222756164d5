#pragma once
// Colours an interface graphic from swatches, at once or faded on real time. Fades are blendable:
// several faders on one graphic (a background driven by room and end-of-run colours) add their
// changes. A fader's new fade replaces its own previous one, so with a single fader the graphic
// ends on the last swatch; channels stay within 0..1.
#include "platform/tween/TweenHandle.h"
#include "ui/UIAnimation.hpp"

class AnimationTimingData;
class ColorSwatch;

class UISwatchColorFader : public UIAnimation {
 public:
  ColorSwatch* _currentSwatch = nullptr;

  // Stops this fader's fade and sets the colour (without comparing).
  void ApplySwatch(ColorSwatch* swatch);
  void FadeToSwatch(ColorSwatch* swatch, AnimationTimingData* customTimingData = nullptr);
  ColorSwatch* GetCurrentSwatch() const { return _currentSwatch; }
  // Authored fields. The first swatch ("_currentSwatch") is applied as it is read.
  void ReadFields(const plat::FieldReader& r) override;

 private:
  plat::TweenHandle _fade;
};
