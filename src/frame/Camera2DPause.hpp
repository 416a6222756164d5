#pragma once
// Freezes the camera: while frozen, its late step puts the orthographic size and the camera
// object's position back every frame, so nothing can move or zoom it (camera glides keep running
// underneath and show their state again on thaw).
#include "frame/Pauseable.hpp"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

class Camera2DPause : public Pauseable {
 public:
  plat::Ref<plat::Camera> _camera;  // looked up on this object when not set
  float _size = 0;
  plat::Vec3 _position;

  void OnStart() override;
  void OnLateUpdate() override;
  void Pause() override;
  std::string_view Kind() const override { return "camera"; }
  bool IsHolding() const override { return _paused && _camera.get(); }
  void Describe(nlohmann::json& out) const override;

 private:
  plat::Camera* Target();
};
