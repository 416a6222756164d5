#pragma once
// Physical sounds: every physics step, a circle the size of the collider at the body's position is
// tested against the areas on _layer (the object's own areas aside). The change to touching calls
// CollisionStart, the change back CollisionEnd.
#include "platform/physics/Body2D.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/TriggerArea.h"
#include "platform/scene/Component.h"

class CollisionSoundBase : public plat::Component {
 public:
  plat::LayerMask _layer = plat::kAllLayers;
  plat::Ref<plat::Body2D> _rigidbody;      // looked up on this object when not set
  plat::Ref<plat::TriggerArea> _collider;  // a circle; looked up on this object when not set
  bool _isTouching = false;

  void OnFixedStep() override;

 protected:
  virtual void CollisionStart() {}
  virtual void CollisionEnd() {}
  plat::Body2D* Body();

 private:
  bool Touching();
};
