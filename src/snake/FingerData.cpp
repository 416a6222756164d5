/*
 * Converts a finger's stored pixel position into inches, centimetres, world or viewport
 * coordinates, working them out on each call.
 */
#include "snake/FingerData.hpp"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

plat::Vec2 FingerData::PixelsToInches(plat::Vec2 pixels, float dpi) {
  // The negated comparison also catches a NaN density, which a plain dpi <= 0 would let through.
  if (!(dpi > 0) || !std::isfinite(dpi)) return {};
  return pixels / dpi;
}

plat::Vec2 FingerData::PixelsToCentimeters(plat::Vec2 pixels, float dpi) {
  // At 160 dpi, 160 pixels are 1 inch, and 1 / 0.393701 gives about 2.54 cm.
  return PixelsToInches(pixels, dpi) / _oneCentimeterInInches;
}

plat::Vec2 FingerData::GetPosInInches() const { return PixelsToInches(pos, plat::ScreenDpi()); }

plat::Vec2 FingerData::GetPosInCentimeters() const { return PixelsToCentimeters(pos, plat::ScreenDpi()); }

plat::Vec2 FingerData::GetWorldPos() const {
  const plat::Camera* cam = plat::Camera::Main();
  if (!cam) return pos;
  return cam->ScreenToWorld(plat::Vec3(pos.x, pos.y, 0)).xy();
}

plat::Vec2 FingerData::GetViewportPos() const {
  const plat::Camera* cam = plat::Camera::Main();
  if (!cam) return pos;
  return cam->ScreenToViewport(plat::Vec3(pos.x, pos.y, 0)).xy();
}
