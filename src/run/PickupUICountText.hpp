#pragma once
// The "+n" that pops up where currency was picked up: it springs in, drifts up a little, fades out
// and removes itself.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class AnimationTimingData;
class ColorSwatch;
namespace plat {
class FieldReader;
class RectTransform;
class Text;
}  // namespace plat

class PickupUICountText : public plat::Component {
 public:
  static constexpr float kRise = 10;

  plat::Ref<plat::Text> _text;                   // found on its object if not set
  plat::Ref<plat::RectTransform> rectTransform;  // found on its object if not set
  AnimationTimingData* timingData = nullptr;     // T; 1 s without one

  // _text, rectTransform {"ref"}; timingData {"asset"}.
  void ReadFields(const plat::FieldReader& r);

  void OnCreate() override;
  void SetColor(const ColorSwatch* swatch);
  // "+count"; scale 0 -> 1 over 0.3 T, alpha -> 0 over 0.2 T after 0.8 T, up by 10 over T; then gone.
  void ShowCount(int count);

 private:
  void PartDone();
  int _partsRunning = 0;
};
