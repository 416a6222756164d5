#pragma once
// A decoration that follows its parent along the ground and drops a copy of an effect onto the
// surface below whenever the parent moves at a speed inside the set range, at most every cooldown.
#include "platform/core/Math.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace plat {
class FieldReader;
}

class GroundInstantiator : public plat::Component {
 public:
  static constexpr float kSideRayOffset = 0.2f;

  plat::LayerMask mask = plat::kAllLayers;
  plat::TemplateRef _itemToInstantiate;
  plat::Vec3 _goOffset{};
  float _minVelX = 0.1f;
  float _maxVelX = 0.1f;
  float _minVelY = 0.1f;
  float _maxVelY = 0.1f;
  float _cooldownTime = 0.3f;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  // mask, _itemToInstantiate (a template name), _goOffset, the speed bounds, _cooldownTime.
  void ReadFields(const plat::FieldReader& r);

 private:
  void Fire(plat::Vec3 parentPosition);

  plat::ObjectRef _parent;
  plat::Vec3 _offset{};
  plat::Vec3 _oldPos{};
  plat::Vec3 _vel{};
  float _timeSinceLastFire = 0;
};
