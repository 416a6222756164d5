#pragma once
// Watches its object's travel and reports when the main direction (right, left, up or down) changes,
// so a picture can turn to face where it goes. Moves of 0.1 units or less between checks are ignored
// until they add up.
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class RotationDetection : public plat::Component {
 public:
  plat::Event<> OnDirectionChange;

  // The per-frame check. Late, so it sees where the tail's move put the object this frame.
  void OnLateUpdate() override { CheckDirection(); }

  // In slot order.
  virtual void CheckDirection();
  virtual void DirectionChange();

  float GetDirectionInDegress() const { return _directionInDegress; }
  plat::Vec2 GerNormalizedMoveDirection() const { return _normalizedDirection; }
  // The axis direction a move mostly follows: x wins only when strictly larger; ties go to y.
  static plat::Vec2 NormalizeMoveDirection(plat::Vec2 direction);

 protected:
  plat::Vec2 _previousPosition{};
  plat::Vec2 _normalizedDirection{};
  float _directionInDegress = 0;
};
