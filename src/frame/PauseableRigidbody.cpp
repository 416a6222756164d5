#include "frame/PauseableRigidbody.hpp"

#include "platform/scene/Object.h"

plat::Body2D* PauseableRigidbody::Target() {
  if (_rigidbody.IsEmpty()) _rigidbody = plat::Ref<plat::Body2D>(object().GetComponent<plat::Body2D>());
  return _rigidbody.get();
}

void PauseableRigidbody::OnStart() {
  Target();
  Pauseable::OnStart();
}

void PauseableRigidbody::Pause() {
  if (_paused) return;
  if (plat::Body2D* body = Target()) {
    // Saved before SetSimulated(false); the other way round, the state would hold false and the
    // thaw would leave the body unsimulated.
    const plat::Body2D::State state = body->SaveState();
    _velocity = state.velocity;
    _angularVel = state.angularVelocity;
    _wasSimulated = state.simulated;
    body->SetSimulated(false);
  }
  Pauseable::Pause();
}

void PauseableRigidbody::Resume() {
  if (!_paused) return;
  if (plat::Body2D* body = _rigidbody.get()) body->RestoreState({_velocity, _angularVel, _wasSimulated});
  Pauseable::Resume();
}

void PauseableRigidbody::Describe(nlohmann::json& out) const {
  const plat::Body2D* body = _rigidbody.get();
  if (!body) return;
  out["simulated"] = body->simulated();
  out["velocity"] = {body->velocity().x, body->velocity().y};
}
