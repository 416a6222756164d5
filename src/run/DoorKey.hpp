#pragma once
// A key lying in a room: the head running over it grows the snake by one and counts it for the room's
// doorways. The core of the pickup: the room's key collection hears OnCollected; the key's floor
// marker fades out where it lay.
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "world/GroundElement.hpp"
#include "world/HitableElement.hpp"

class DoorKey : public HitableElement {
 public:
  plat::Event<DoorKey*> OnCollected;
  plat::Ref<GroundElement> _groundElement;

  // Registers with the key collection of the room it lies in.
  void OnCreate() override;
  void CharacterHit(SnakeMover& snake) override;
  // Grows the snake, counts for the room, then goes (once: a second contact in the frame is ignored).
  void Collect(SnakeMover* snake);
  bool IsCollected() const { return _collected; }

  void Hide() override;
  void Show() override;
  void ShowGlimpse();

  // HitableElement's fields, _groundElement {"ref"}.
  void ReadFields(const plat::FieldReader& r) override;

 private:
  bool _collected = false;
};
