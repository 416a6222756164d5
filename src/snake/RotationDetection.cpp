/*
 * Reduces the object's travel to one of four axis directions and reports when that direction
 * changes.
 */
#include "snake/RotationDetection.hpp"

#include <cmath>
#include <numbers>

#include "platform/scene/Object.h"

namespace {
constexpr float kMinTravel = 0.1f;
constexpr float kSameDirection = 1e-10f;  // squared distance
}  // namespace

plat::Vec2 RotationDetection::NormalizeMoveDirection(plat::Vec2 d) {
  if (std::fabs(d.x) > std::fabs(d.y)) return {d.x > 0 ? 1.0f : -1.0f, 0};
  return {0, d.y < 0 ? -1.0f : 1.0f};
}

void RotationDetection::CheckDirection() {
  const plat::Vec2 current = transform().position().xy();
  const plat::Vec2 d = current - _previousPosition;
  // Returns without touching _previousPosition, so two steps of 0.06 the same way add up to 0.12
  // and count.
  if (d.Length() <= kMinTravel) return;
  const plat::Vec2 n = NormalizeMoveDirection(d);
  _previousPosition = current;
  const plat::Vec2 change = n - _normalizedDirection;
  if (change.x * change.x + change.y * change.y < kSameDirection) return;
  _normalizedDirection = n;
  // Right gives 0 degrees, up 90, left 180 and down -90.
  _directionInDegress = std::atan2(n.y, n.x) * 180.0f / std::numbers::pi_v<float>;
  DirectionChange();
}

void RotationDetection::DirectionChange() { OnDirectionChange.Raise(); }
