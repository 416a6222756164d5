/*
 * Holds a body's motion settings and ties its lifetime to the physics world. Setters filter input
 * by body type or range, forces pile up in pendingForce_, and Attach() and Detach() handle
 * registration as the component is constructed, enabled and destroyed.
 */
#include "platform/physics/Body2D.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace plat {

Body2D::~Body2D() { Detach(); }

void Body2D::SetType(BodyType type) {
  type_ = type;
  if (type == BodyType::Static) {
    velocity_ = {};
    angularVelocity_ = 0;
    pendingForce_ = {};
  }
}

void Body2D::SetVelocity(Vec2 v) {
  if (type_ != BodyType::Static) velocity_ = v;
}

void Body2D::SetAngularVelocity(float degreesPerSecond) {
  if (type_ != BodyType::Static) angularVelocity_ = degreesPerSecond;
}

void Body2D::SetMass(float mass) {
  // Written as a negation so that NaN is refused too; infinity needs the second test.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Warning("Body2D on '" + name() + "': mass must be positive (got " + std::to_string(mass) + ")");
    return;
  }
  mass_ = mass;
}

void Body2D::SetLinearDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    Log::Warning("Body2D on '" + name() + "': drag must be 0 or more (got " + std::to_string(drag) + ")");
    return;
  }
  linearDrag_ = drag;
}

void Body2D::SetUnitsPerMetre(float units) {
  if (!(units > 0) || !std::isfinite(units)) {
    Log::Warning("Body2D on '" + name() + "': units per metre must be positive (got " + std::to_string(units) + ")");
    return;
  }
  unitsPerMetre_ = units;
}

void Body2D::AddImpulse(Vec2 impulse) {
  if (type_ != BodyType::Dynamic || !simulated_) return;
  // An impulse of 6 on a mass of 2 adds 3 to the velocity.
  velocity_ += impulse / mass_;
}

void Body2D::AddForce(Vec2 force) {
  if (type_ != BodyType::Dynamic || !simulated_) return;
  pendingForce_ += force;
}

void Body2D::RestoreState(const State& s) {
  simulated_ = s.simulated;
  // The setters ignore static bodies, so a body made static after the save keeps zero velocities.
  SetVelocity(s.velocity);
  SetAngularVelocity(s.angularVelocity);
}

void Body2D::OnConstructed() { Attach(); }

void Body2D::OnEnable() {
  // Retries registration for a body constructed while no world was installed.
  if (bodyId_ == 0) Attach();
}

void Body2D::OnDestroy() { Detach(); }

void Body2D::Attach() {
  if (Physics* p = Physics::Current())
    p->Register(*this);
  else
    Physics::WarnNotInstalled();
}

void Body2D::Detach() {
  // The world may already be gone, hence the lock. Resetting both fields makes the destructor's
  // call after OnDestroy() do nothing more.
  if (auto p = physics_.lock()) p->Unregister(*this);
  physics_.reset();
  bodyId_ = 0;
}

}  // namespace plat
