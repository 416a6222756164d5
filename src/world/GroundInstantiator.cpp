/*
 * Trails an object it was once a child of and spawns template copies on the ground found by
 * casting rays downwards. OnCreate records the parent and the local offset, OnStart detaches, and
 * OnUpdate then does the following, checks cooldown and movement, and calls Fire.
 */
#include "world/GroundInstantiator.hpp"

#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"

void GroundInstantiator::OnCreate() {
  _parent = object().parentRef();
  // Must be read while still attached, since the local position no longer relates to the parent
  // once OnStart has detached this object.
  _offset = transform().localPosition();
}

void GroundInstantiator::OnStart() {
  _oldPos = transform().position();
  object().SetParent(nullptr, true);
}

void GroundInstantiator::OnUpdate() {
  plat::Object* parent = _parent.get();
  if (!parent) {
    // Being detached, this object is not removed along with the parent, so it has to remove
    // itself.
    plat::Destroy(&object());
    return;
  }
  plat::Transform& t = transform();
  t.SetLocalEulerAngles({0, 0, 0});
  const plat::Vec3 parentPosition = parent->transform().position();
  t.SetPosition(parentPosition - _offset);
  const plat::Vec3 position = t.position();
  // This is the distance covered since the last update, not divided by time, so the four bounds
  // are distances per frame.
  _vel = position - _oldPos;
  _oldPos = position;
  _timeSinceLastFire += plat::Time().deltaTime;
  if (_timeSinceLastFire <= _cooldownTime) return;
  // The bounds are signed and both axes must pass: movement to the left needs a negative _minVelX.
  if (_vel.x < _minVelX || _vel.x > _maxVelX || _vel.y < _minVelY || _vel.y > _maxVelY) return;
  Fire(parentPosition);
}

void GroundInstantiator::Fire(plat::Vec3 parentPosition) {
  plat::Physics* physics = plat::Physics::Current();
  if (!physics) return;
  const float reach = std::fabs(_offset.y);
  const plat::Vec2 origin{parentPosition.x - _offset.x, parentPosition.y};
  const plat::Vec2 down{0, -1};
  const auto hit = physics->RayCast(origin, down, reach, mask);
  if (!hit) return;
  // The cooldown restarts only once the middle ray has hit, so after a miss the next update may
  // try again.
  _timeSinceLastFire = 0;
  // Both stay 0 unless the two side rays hit; the copy is then unrotated and placed at full reach
  // below the origin.
  float angle = 0, lift = 0;
  const auto right = physics->RayCast(origin + plat::Vec2{kSideRayOffset, 0}, down, reach, mask);
  const auto left = physics->RayCast(origin - plat::Vec2{kSideRayOffset, 0}, down, reach, mask);
  if (right && left) {
    const plat::Vec2 slope = right->point - left->point;
    angle = std::atan2(slope.y, slope.x);
    // The share of the ray left over below the hit: with a reach of 2 and ground 1.5 down, lift is
    // 0.25, and the height below becomes origin.y - 2 * 0.75, the hit point.
    lift = reach > 0 ? 1 - (hit->point - origin).Length() / reach : 0;
  }
  if (!_itemToInstantiate) return;
  // The slope is measured in radians; rotations are degrees.
  const float degrees = angle * 180.0f / std::numbers::pi_v<float>;
  const plat::Vec3 at{origin.x, origin.y - reach * (1 - lift), parentPosition.z - _offset.z};
  plat::ObjectRef item = plat::Spawn(_itemToInstantiate, at, {0, 0, degrees});
  if (!item) return;
  // Turns _goOffset with the slope, x along the ground and y at right angles to it: on a 45 degree
  // slope (1, 0) becomes about (0.71, 0.71).
  const float along = angle, across = angle + std::numbers::pi_v<float> / 2;
  const plat::Vec3 shift{_goOffset.x * std::cos(along) + _goOffset.y * std::cos(across),
                         _goOffset.x * std::sin(along) + _goOffset.y * std::sin(across), 0};
  item->transform().SetPosition(item->transform().position() + shift);
  item->transform().SetLocalScale(transform().localScale());
}

void GroundInstantiator::ReadFields(const plat::FieldReader& r) {
  int bits = static_cast<int>(mask);
  r.Read("mask", bits);
  mask = static_cast<plat::LayerMask>(bits);
  std::string item;
  r.Read("_itemToInstantiate", item);
  if (!item.empty()) _itemToInstantiate = plat::Engine::Current().LoadTemplate(item);
  r.Read("_goOffset", _goOffset);
  r.Read("_minVelX", _minVelX);
  r.Read("_maxVelX", _maxVelX);
  r.Read("_minVelY", _minVelY);
  r.Read("_maxVelY", _maxVelY);
  r.Read("_cooldownTime", _cooldownTime);
}
