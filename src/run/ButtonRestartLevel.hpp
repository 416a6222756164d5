#pragma once
// A restart button that loads the scene its SceneLoader names, spinning its arrow once. One click per
// screen, like the plain restart: a second one would load the scene twice.
#include "platform/core/Handle.h"
#include "ui/UIButton.hpp"

class SceneLoader;
namespace plat {
class Image;
}

class ButtonRestartLevel : public UIButton {
 public:
  static constexpr float kSpinSeconds = 1.0f;
  static constexpr float kSpinDegrees = -360.0f;

  plat::Ref<SceneLoader> _loader;  // looked up on this object when not set
  plat::Ref<plat::Image> retryArrow;

  void ClickAction() override;
};
