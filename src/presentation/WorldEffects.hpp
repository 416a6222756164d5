#pragma once
// The world effects of the game scene (see IWorldEffects): the tint, the clouds (made from their
// template on first use), the camera shakes on the main camera, and the grey-scale and ripple
// switches. The dump's "worldEffects" tells their state.
#include <string>

#include "frame/StaticInstance.hpp"
#include "platform/core/Handle.h"
#include "presentation/IWorldEffects.hpp"

namespace plat {
class Camera;
}  // namespace plat

class Clouds;
class ColorGrading;

class WorldEffects : public StaticInstance<WorldEffects>, public IWorldEffects {
 public:
  plat::Ref<ColorGrading> _colorGrading;
  plat::Ref<plat::Camera> _camera;  // the main camera
  std::string _cloudsTemplate;      // a Clouds

  void OnStart() override;
  void OnDestroy() override;

  void ApplyColorGrading(plat::Color top, plat::Color bottom) override;
  void RemoveColorGrading() override;
  void SetGreyScale(bool on) override;
  void SetRipple(bool on) override;
  CameraShake* AddCameraShake() override;
  void ShowClouds(plat::Vec3 at) override;
  void HideClouds() override;

  bool GreyScale() const { return _greyScale; }
  bool Ripple() const { return _ripple; }
  // The clouds' copy, made on first use; none without a template.
  Clouds* GetClouds();

 private:
  plat::Ref<Clouds> _clouds;
  bool _greyScale = false;
  bool _ripple = false;
  unsigned _shakes = 0;
};
