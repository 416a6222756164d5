/*
 * Holds the one shared generator and converts world positions to places inside a rectangle, the
 * Transform overload passing its position on to the other.
 */
#include "frame/QuillfenExtensions.hpp"

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

plat::Prng& QuillfenExtensions::rng() {
  // Seeded once, on the first call; callers get a reference, so a later reseed affects every user.
  static plat::Prng generator = [] {
    plat::Prng p;
    p.NewSeedFromClock();
    return p;
  }();
  return generator;
}

std::optional<plat::Vec2> QuillfenExtensions::GetAnchoredPositionForOtherElement(
    const plat::RectTransform& containerRect, plat::Vec3 gameElementWorldPosition, const plat::Camera* canvasCamera,
    const plat::Camera* cameraOfWorldElement) {
  // The world camera goes first here, the reverse of this function's own parameter order.
  return containerRect.WorldToLocalInRect(gameElementWorldPosition, cameraOfWorldElement, canvasCamera);
}

std::optional<plat::Vec2> QuillfenExtensions::GetAnchoredPositionForOtherElement(
    const plat::RectTransform& containerRect, const plat::Transform& gameElement, const plat::Camera* canvasCamera,
    const plat::Camera* cameraOfWorldElement) {
  return GetAnchoredPositionForOtherElement(containerRect, gameElement.position(), canvasCamera, cameraOfWorldElement);
}
