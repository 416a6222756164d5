#pragma once
// Swipes measured in centimetres on the screen, so a flick is the same length on every device.
// One finger is tracked at a time; a gesture that starts on an interface element is left to it.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "snake/GenericControlScheme.hpp"

class FingerData;
class MultitouchManager;

class SwipeControls : public GenericControlScheme {
 public:
  float _swipeTresholdInCentimeters = 0.25f;           // before the first direction of a gesture
  float _continiousSwipeTresholdInCentimeters = 0.7f;  // for each further one (only without _oneMoveOnly)
  plat::Vec2 _oldPosition;                             // cm, where the last direction was recognised
  bool _firstSwipeSinceFingerDown = true;
  int _fingerId = -1;                  // -1: no finger tracked
  std::vector<Direction> _directions;  // this gesture's directions, in order
  bool _oneMoveOnly = true;

  void OnStart() override;
  void OnDestroy() override;

  using GenericControlScheme::IsSameDirection;
  // Whether this gesture kept one direction throughout; false when it recognised none.
  bool IsSameDirection() const;
  static Direction GetDirectionFromDeltaValues(float deltaX, float deltaY);
  float GetSwipeTresholdnCentimeters() const;
  static bool IsFingerOverUI(int fingerId);

  void OnFingerDown(const FingerData& finger);
  void OnFingerMove(const FingerData& finger);
  void OnFingerUp(const FingerData& finger);

 private:
  void ProcessMove(const FingerData& finger);

  plat::Ref<MultitouchManager> _manager;  // the one subscribed to, so the unsubscribe never makes one
};
