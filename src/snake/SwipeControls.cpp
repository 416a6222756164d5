/*
 * Turns the travel of one tracked finger into MOVE events and, when it lifts, one MOVE_END.
 * OnFingerDown claims the finger; OnFingerMove and OnFingerUp both go through ProcessMove, which
 * measures from _oldPosition and records each direction it recognises. _fingerId gates all three
 * handlers, so it has to be released at the lift before another finger can start a gesture.
 */
#include "snake/SwipeControls.hpp"

#include <cmath>

#include "platform/ui/PointerEvents.h"
#include "platform/ui/Ui.h"
#include "snake/FingerData.hpp"
#include "snake/MultitouchManager.hpp"

void SwipeControls::OnStart() {
  MultitouchManager* manager = MultitouchManager::script();
  _manager = plat::Ref<MultitouchManager>(manager);
  if (manager) {
    if (MultitouchResolver* resolver = manager->GetResolver()) {
      resolver->onFingerDown.Subscribe(this, &SwipeControls::OnFingerDown);
      resolver->onFingerUp.Subscribe(this, &SwipeControls::OnFingerUp);
      resolver->onFingerMove.Subscribe(this, &SwipeControls::OnFingerMove);
    }
  }
  wasAllSameDirection = false;
}

void SwipeControls::OnDestroy() {
  MultitouchManager* manager = _manager.get();
  if (!manager) return;
  if (MultitouchResolver* resolver = manager->GetResolver()) {
    resolver->onFingerDown.Unsubscribe(this, &SwipeControls::OnFingerDown);
    resolver->onFingerUp.Unsubscribe(this, &SwipeControls::OnFingerUp);
    resolver->onFingerMove.Unsubscribe(this, &SwipeControls::OnFingerMove);
  }
}

bool SwipeControls::IsSameDirection() const {
  if (_directions.empty()) return false;
  for (Direction d : _directions)
    if (d != _directions.front()) return false;
  return true;
}

GenericControlScheme::Direction SwipeControls::GetDirectionFromDeltaValues(float deltaX, float deltaY) {
  // A perfect diagonal counts as vertical.
  if (std::abs(deltaX) > std::abs(deltaY)) return deltaX < 0 ? Direction::LEFT : Direction::RIGHT;
  return deltaY < 0 ? Direction::DOWN : Direction::UP;
}

float SwipeControls::GetSwipeTresholdnCentimeters() const {
  return _firstSwipeSinceFingerDown ? _swipeTresholdInCentimeters : _continiousSwipeTresholdInCentimeters;
}

bool SwipeControls::IsFingerOverUI(int fingerId) {
  // The mouse counts too: on the desktop it is the pointer that stands for finger 0.
  return plat::IsPointerOverUI(plat::kMousePointerId) || plat::IsPointerOverUI(fingerId);
}

void SwipeControls::OnFingerDown(const FingerData& finger) {
  if (_fingerId != -1 || IsFingerOverUI(finger.GetFingerId())) return;
  _fingerId = finger.GetFingerId();
  // Cleared at the next touch, not at the lift, so IsSameDirection() can still be asked about the
  // finished gesture.
  _directions = {};
  _oldPosition = finger.GetPosInCentimeters();
  _firstSwipeSinceFingerDown = true;
}

void SwipeControls::OnFingerMove(const FingerData& finger) {
  if (finger.GetFingerId() != _fingerId || _fingerId == -1) return;
  ProcessMove(finger);
}

void SwipeControls::OnFingerUp(const FingerData& finger) {
  if (finger.GetFingerId() != _fingerId || _fingerId == -1) return;
  // The lift position may complete a swipe by itself, so it is processed before the directions are
  // judged and the last one is reported.
  ProcessMove(finger);
  wasAllSameDirection = IsSameDirection();
  // The gesture is over before anyone hears of it, so a listener that reacts cannot see it tracked.
  _fingerId = -1;
  // A tap recognises no direction and so ends without a MOVE_END.
  if (!_directions.empty()) DispatchEvent(_directions.back(), InputType::MOVE_END);
}

void SwipeControls::ProcessMove(const FingerData& finger) {
  // With _oneMoveOnly the first direction ends recognition until the next touch.
  if (!_firstSwipeSinceFingerDown && _oneMoveOnly) return;
  const float threshold = GetSwipeTresholdnCentimeters();
  const plat::Vec2 current = finger.GetPosInCentimeters();
  const plat::Vec2 delta = current - _oldPosition;
  // Each axis is tested alone, not the distance: with a threshold of 0.25, (0.2, 0.2) is about
  // 0.28 cm long and still ignored.
  if (std::abs(delta.x) < threshold && std::abs(delta.y) < threshold) return;
  _firstSwipeSinceFingerDown = false;
  const Direction direction = GetDirectionFromDeltaValues(delta.x, delta.y);
  _directions.push_back(direction);
  // The next swipe is measured from here. Without _oneMoveOnly, a finger going from x 0 to 0.3
  // gives RIGHT, and at 0.9 it has moved only 0.6 of the 0.7 needed for another.
  _oldPosition = current;
  DispatchEvent(direction, InputType::MOVE);
}
