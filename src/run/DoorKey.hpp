#pragma once
// A key lying in a room: the head running over it grows the snake by one and counts it for the
// room's doorways (the room's key collection hears OnCollected). Its floor marker fades out where
// it lay.
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "run/CollectibleObject.hpp"
#include "world/GroundElement.hpp"

class DoorKey : public CollectibleObject {
 public:
  plat::Event<DoorKey*> OnCollected;
  plat::Ref<GroundElement> _groundElement;

  // Registers with the key collection of the room it lies in.
  void OnCreate() override;
  using CollectibleObject::Collect;
  // Collected for `snake` (none: the scene's snake grows).
  void Collect(SnakeMover* snake);

  void Hide() override;
  void Show() override;
  void ShowGlimpse();

  // CollectibleObject's fields, _groundElement {"ref"}.
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  void CollectReward() override;
};
