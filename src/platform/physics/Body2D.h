#pragma once
// A simulated 2D body (ballistic pieces: flying shell parts and the like). Integrated by the
// physics world once per fixed step; afterwards it writes its object's world position and z
// rotation. Bodies collide with nothing. Values are in world units unless unitsPerMetre is set.
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace plat {

class Physics;

enum class BodyType { Dynamic, Kinematic, Static };

class Body2D : public Component {
 public:
  Body2D() = default;
  explicit Body2D(BodyType type) : type_(type) {}
  ~Body2D() override;

  BodyType type() const { return type_; }
  void SetType(BodyType type);  // static: the velocities become 0
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale) { gravityScale_ = scale; }
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v);                                   // ignored on a static body
  float angularVelocity() const { return angularVelocity_; }  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  float mass() const { return mass_; }
  void SetMass(float mass);  // > 0; other values are refused with a warning
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);  // >= 0
  // false: not integrated, the velocity is kept; areas on the object are unaffected.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on) { simulated_ = on; }
  // World units per physics metre. Pieces on the interface set 100 (canvas units), which makes the
  // world's gravity 100 times stronger in their units and keeps them clear of the solver's
  // per-step speed limit (2 metres per step).
  float unitsPerMetre() const { return unitsPerMetre_; }
  void SetUnitsPerMetre(float units);

  // Dynamic, simulated bodies only: an impulse changes the velocity at once by impulse / mass; a
  // force acts during the next fixed step.
  void AddImpulse(Vec2 impulse);
  void AddForce(Vec2 force);

  // For the freeze facility: remember, stop, and put back exactly.
  struct State {
    Vec2 velocity{};
    float angularVelocity = 0;
    bool simulated = true;
  };
  State SaveState() const { return {velocity_, angularVelocity_, simulated_}; }
  void RestoreState(const State& s);

  void OnConstructed() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  void Attach();
  void Detach();

  BodyType type_ = BodyType::Dynamic;
  float gravityScale_ = 1;
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  float mass_ = 1;
  float linearDrag_ = 0;
  bool simulated_ = true;
  float unitsPerMetre_ = 1;
  Vec2 pendingForce_{};
  std::weak_ptr<Physics> physics_;
  std::uint64_t bodyId_ = 0;  // 0: not registered
};

}  // namespace plat
