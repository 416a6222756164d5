/*
 * Pause records the camera's size and position, and OnLateUpdate writes both back each frame while
 * _paused is set.
 */
#include "frame/Camera2DPause.hpp"

#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

plat::Camera* Camera2DPause::Target() {
  if (_camera.IsEmpty()) _camera = plat::Ref<plat::Camera>(object().GetComponent<plat::Camera>());
  return _camera.get();
}

void Camera2DPause::OnStart() {
  Target();
  Pauseable::OnStart();
}

void Camera2DPause::Pause() {
  // A repeated Pause must not record again, or the held values would be replaced by wherever a
  // glide has moved the camera since the last late step.
  if (_paused) return;
  if (plat::Camera* camera = Target()) {
    _size = camera->orthographicSize();
    _position = camera->transform().position();
  }
  Pauseable::Pause();
}

void Camera2DPause::OnLateUpdate() {
  if (!_paused) return;
  if (plat::Camera* camera = _camera.get()) {
    camera->SetOrthographicSize(_size);
    camera->transform().SetPosition(_position);
  }
}

void Camera2DPause::Describe(nlohmann::json& out) const {
  if (const plat::Camera* camera = _camera.get()) out["size"] = camera->orthographicSize();
}
