#include "snake/MultitouchResolverTouch.hpp"

#include "platform/input/Input.h"

void MultitouchResolverTouch::Update() {
  const int count = plat::TouchCount();
  for (int i = 0; i < count; ++i) {
    const plat::Touch touch = plat::GetTouch(i);
    switch (touch.phase) {
      case plat::TouchPhase::Began: {
        std::shared_ptr<FingerData> data = GetFingerData(touch.fingerId, true);
        data->pos = touch.position;
        DispatchFingerDown(*data);
        break;
      }
      case plat::TouchPhase::Moved: {
        // A move without a Began we saw (the touch started before we listened) is skipped.
        std::shared_ptr<FingerData> data = GetFingerData(touch.fingerId, false);
        if (!data) break;
        data->pos = touch.position;
        DispatchFingerMove(*data);
        break;
      }
      case plat::TouchPhase::Ended: {
        // Cancelled touches arrive here too (Ended with the cancelled flag): the finger is gone
        // either way, so the gesture ends normally and the record does not linger.
        std::shared_ptr<FingerData> data = GetFingerData(touch.fingerId, false);
        if (!data) break;
        data->pos = touch.position;
        DispatchFingerUp(*data);
        RemoveFingerData(touch.fingerId);
        break;
      }
      case plat::TouchPhase::Stationary:
        break;
    }
  }
}
