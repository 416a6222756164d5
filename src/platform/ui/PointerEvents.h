#pragma once
// What interface components implement to receive pointer presses. A component gets these only while it
// is started and enabled on an active object that is not marked for destruction.
#include "platform/core/Math.h"

namespace plat {

// The mouse (the "default pointer"); fingers use their finger id (>= 0).
inline constexpr int kMousePointerId = -1;

struct PointerEventData {
  int pointerId = kMousePointerId;
  Vec2 position;       // screen pixels, origin bottom-left, y up
  Vec2 pressPosition;  // where this pointer went down
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

}  // namespace plat
