#pragma once
// Freezes a 2D body: remembers its velocities and whether it is simulated, stops simulating it, and
// puts all three back on thaw.
#include "frame/Pauseable.hpp"
#include "platform/core/Math.h"
#include "platform/physics/Body2D.h"

class PauseableRigidbody : public Pauseable {
 public:
  plat::Ref<plat::Body2D> _rigidbody;  // looked up on this object when not set
  plat::Vec2 _velocity;
  float _angularVel = 0;  // degrees per second
  bool _wasSimulated = true;

  void OnStart() override;
  void Pause() override;
  void Resume() override;
  std::string_view Kind() const override { return "body"; }
  bool IsHolding() const override { return _paused && _rigidbody.get() && _wasSimulated; }
  void Describe(nlohmann::json& out) const override;

 private:
  plat::Body2D* Target();
};
