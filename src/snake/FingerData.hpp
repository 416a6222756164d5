#pragma once
// One finger (or the primary pointer standing for finger 0) as the pointer layer tracks it.
#include "platform/core/Math.h"

class FingerData {
 public:
  static constexpr float _oneCentimeterInInches = 0.393701f;

  explicit FingerData(int fingerId) : _fingerId(fingerId) {}

  plat::Vec2 pos;  // screen pixels, origin bottom-left, y up

  int GetFingerId() const { return _fingerId; }
  // Through the screen density, so swipe distances mean the same on every device.
  plat::Vec2 GetPosInInches() const;
  plat::Vec2 GetPosInCentimeters() const;
  // Through the main camera; the pixel position itself when there is no main camera.
  plat::Vec2 GetWorldPos() const;
  plat::Vec2 GetViewportPos() const;

  // A density that is not positive gives the origin: every position then reads the same, so no
  // distance ever passes a threshold and nothing is divided by zero.
  static plat::Vec2 PixelsToInches(plat::Vec2 pixels, float dpi);
  static plat::Vec2 PixelsToCentimeters(plat::Vec2 pixels, float dpi);

 private:
  int _fingerId;
};
