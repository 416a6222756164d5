#pragma once
// Project-wide defaults of the interface: the timing and easing every show/hide animation falls
// back to, and the buttons' yes/no sounds (object templates by name; empty until sounds exist).
// Loaded once by the name "UISettings" through UI::settings().
#include <string>

#include "platform/scene/Assets.h"

class AnimationEasingData;
class AnimationTimingData;

class UISettings : public plat::DataAsset {
 public:
  AnimationTimingData* defaultTimingData = nullptr;
  AnimationTimingData* defaultHideTimingData = nullptr;
  AnimationEasingData* defaultEasingData = nullptr;
  AnimationEasingData* defaultHideEasingData = nullptr;
  std::string defaultYesSound;
  std::string defaultNoSound;

  void ReadFields(const plat::FieldReader& r) override;
};
