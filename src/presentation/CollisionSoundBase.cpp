/*
 * Samples the overlap in each fixed step and turns it into start and end calls for subclasses;
 * _isTouching holds the last answer, so a lasting contact calls nothing.
 */
#include "presentation/CollisionSoundBase.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/scene/Object.h"

plat::Body2D* CollisionSoundBase::Body() {
  if (_rigidbody.IsEmpty()) _rigidbody = plat::Ref<plat::Body2D>(object().GetComponent<plat::Body2D>());
  return _rigidbody.get();
}

bool CollisionSoundBase::Touching() {
  if (_collider.IsEmpty()) _collider = plat::Ref<plat::TriggerArea>(object().GetComponent<plat::TriggerArea>());
  plat::TriggerArea* collider = _collider.get();
  plat::Physics* physics = plat::Physics::Current();
  if (!collider || !physics) return false;
  // The centre comes from the body's object, the size from the collider, and the two may be
  // different objects. A radius of 0.5 at scale (2, -3) gives 1.5.
  const plat::Object& at = Body() ? Body()->object() : object();
  const plat::Vec3 p = at.transform().position();
  const plat::Vec3 scale = collider->transform().lossyScale();
  const float radius = collider->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
  for (const plat::Ref<plat::TriggerArea>& area : physics->OverlapCircleAll({p.x, p.y}, radius, _layer)) {
    const plat::TriggerArea* other = area.get();
    // Areas on this object and on the body's object are skipped, or the circle would find its own
    // collider.
    if (other && &other->object() != &object() && &other->object() != &at) return true;
  }
  return false;
}

void CollisionSoundBase::OnFixedStep() {
  const bool touching = Touching();
  if (touching == _isTouching) return;
  // Updated before the hooks, so they already see the new state.
  _isTouching = touching;
  if (touching)
    CollisionStart();
  else
    CollisionEnd();
}
