#pragma once
// Fits the game camera to the screen's shape: a 9:16 portrait screen shows 20 units up and down from
// the centre; wider screens show less height, but never less than 17.
#include "platform/core/Handle.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

class CameraSize : public plat::Component {
 public:
  float _targetAspect = 0.5625f;
  float _targetSize = 20;
  float _minSize = 17;
  plat::Ref<plat::Camera> _camera;  // the camera on the same object when not set

  void OnCreate() override;
  void OnLateUpdate() override;

  // The orthographic size (half the visible height) for a screen of that size; the target size
  // when the size is unknown (a minimised window).
  float SizeFor(int width, int height) const;
};
