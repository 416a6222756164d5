#pragma once
// One light of a floor counter's ring: grows a little and takes its on colour when lit.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

class ColorSwatch;
class SwatchColorFader;

namespace plat {
class FieldReader;
}

class FloorCounterLight : public plat::Component {
 public:
  static constexpr float kOnScale = 1.2f;

  ColorSwatch* onColor = nullptr;
  ColorSwatch* offColor = nullptr;
  plat::Ref<SwatchColorFader> colorFader;

  void TurnOn();
  void TurnOff();
  bool IsOn() const { return _on; }

  void OnDestroy() override;
  // onColor/offColor {"asset"}, colorFader {"ref"}.
  void ReadFields(const plat::FieldReader& r);

 private:
  void Set(bool on);
  bool _on = false;
  plat::TweenHandle _scale;
};
