/*
 * Turns the held state and release of the primary pointer into down, move and up events for one
 * record. Whether that record exists tells a new press from a continued one.
 */
#include "snake/MultitouchResolverMouseButton.hpp"

#include "platform/input/Input.h"

void MultitouchResolverMouseButton::Update() {
  const plat::Vec2 position = plat::PrimaryPosition();
  if (plat::PrimaryHeld()) {
    if (std::shared_ptr<FingerData> data = GetFingerData(kFingerId, false)) {
      // Only a real change is a move, so a held, resting pointer raises nothing.
      if (position.x != data->pos.x || position.y != data->pos.y) {
        data->pos = position;
        DispatchFingerMove(*data);
      }
    } else {
      data = GetFingerData(kFingerId, true);
      data->pos = position;
      DispatchFingerDown(*data);
    }
  }
  if (plat::PrimaryUp()) {
    if (std::shared_ptr<FingerData> data = GetFingerData(kFingerId, false)) {
      data->pos = position;
      // Raised before the removal, so listeners can still look the finger up.
      DispatchFingerUp(*data);
      RemoveFingerData(kFingerId);
    }
  }
}
