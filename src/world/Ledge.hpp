#pragma once
// The step on the ground outside a door cell: its particle effect plays while the door is open.
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
}
class DoorwayElement;

class Ledge : public plat::Component {
 public:
  // An open door's sparkle looks settled from its first frame: the effect is run ahead this long.
  static constexpr float kPrewarmSeconds = 1.0f;

  plat::Ref<DoorwayElement> doorElement;
  plat::Ref<plat::ParticleSystem> particleSystem;

  void OnCreate() override;
  void OnDestroy() override;

  void StartParticles();
  void StopParticles();
  void OnOpen(bool visible);
  // The run ended: the sparkle stops (listener of the game manager's OnGameEnded).
  void GameEnded();

  // doorElement {"ref"}, particleSystem {"ref"}.
  void ReadFields(const plat::FieldReader& r);

 private:
  // Scoped: a ledge dies with a doorway turned into wall, long before the door element's events do.
  plat::ScopedConnection _openConnection;
  plat::ScopedConnection _gameEndedConnection;
};
