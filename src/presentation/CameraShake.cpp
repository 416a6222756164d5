/*
 * Adds a decaying random offset in x and y to a transform's local position. _offset holds what
 * this component has currently added, so OnLateUpdate and OnDestroy can both take it out again
 * before it is replaced or lost.
 */
#include "presentation/CameraShake.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

void CameraShake::RemoveWhenAtRest() {
  _removeAtRest = true;
  if (magnitude <= 0) plat::Engine::Current().Destroy(this);
}

void CameraShake::OnLateUpdate() {
  plat::Transform& t = transform();
  plat::Vec3 p = t.localPosition();
  p = {p.x - _offset.x, p.y - _offset.y, p.z};
  // With decreaseSpeed 0.5, a frame of 0.1 s lowers the magnitude by 0.2; a decreaseSpeed of 0
  // avoids the division and lowers it by 1.
  const float step = decreaseSpeed > 0 ? plat::Time().deltaTime / decreaseSpeed : 1;
  magnitude = std::max(0.0f, magnitude - step);
  _offset = {};
  if (magnitude > 0) {
    const float a = plat::UnitInclusiveFromBits(_random.Next()) * 2 * std::numbers::pi_v<float>;
    _offset = {std::cos(a) * magnitude * amplitude, std::sin(a) * magnitude * amplitude, 0};
  }
  t.SetLocalPosition({p.x + _offset.x, p.y + _offset.y, p.z});
  if (_removeAtRest && magnitude <= 0) plat::Engine::Current().Destroy(this);
}

void CameraShake::OnDestroy() {
  plat::Transform& t = transform();
  const plat::Vec3 p = t.localPosition();
  t.SetLocalPosition({p.x - _offset.x, p.y - _offset.y, p.z});
  _offset = {};
}
