/*
 * Sets the orthographic size on creation and again in every late update, so a resized window is
 * followed.
 */
#include "presentation/CameraSize.hpp"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/scene/Object.h"

void CameraSize::OnCreate() {
  if (!_camera) _camera = plat::Ref<plat::Camera>(object().GetComponent<plat::Camera>());
  if (plat::Camera* c = _camera.get()) c->SetOrthographicSize(SizeFor(plat::Screen::Width(), plat::Screen::Height()));
}

float CameraSize::SizeFor(int width, int height) const {
  if (width <= 0 || height <= 0) return std::max(_minSize, _targetSize);
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // Keeps the visible width constant until the minimum takes over: at 9:16 the size is 20 x 0.5625
  // / 0.5625 = 20; at 3:4 it is 20 x 0.5625 / 0.75 = 15, raised to 17.
  return std::max(_minSize, _targetSize * _targetAspect / aspect);
}

void CameraSize::OnLateUpdate() {
  const int w = plat::Screen::Width(), h = plat::Screen::Height();
  // Minimised: keep what it was rather than jump.
  if (w <= 0 || h <= 0) return;
  if (plat::Camera* c = _camera.get()) c->SetOrthographicSize(SizeFor(w, h));
}
