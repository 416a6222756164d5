#pragma once
// The world effects a rule of the game can switch on over the room: a two-colour tint, grey scale,
// a ripple, a camera shake and drifting clouds. One scene object implements them.
#include "platform/core/Math.h"
#include "platform/scene/Engine.h"

class CameraShake;

class IWorldEffects {
 public:
  virtual ~IWorldEffects() = default;

  // The tint fades in over a second from `bottom` at the screen's foot to `top` at its head.
  virtual void ApplyColorGrading(plat::Color top, plat::Color bottom) = 0;
  virtual void RemoveColorGrading() = 0;
  virtual void SetGreyScale(bool on) = 0;
  virtual void SetRipple(bool on) = 0;
  // A shake on the main camera; none without one.
  virtual CameraShake* AddCameraShake() = 0;
  virtual void ShowClouds(plat::Vec3 at) = 0;
  virtual void HideClouds() = 0;

  // The scene's effects; none in a scene without them.
  static IWorldEffects* Find() { return dynamic_cast<IWorldEffects*>(plat::FindImplementer<IWorldEffects>().get()); }
};
