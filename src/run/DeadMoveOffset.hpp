#pragma once
// A small slide of persistent screen furniture when a run screen comes up: after the timing's delay
// it moves its object by screenOffset relative to where it is, over the timing's time with its ease.
// The move adds to any other running move, so slides that overlap sum up. Its kinds choose the moment.
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"
#include "ui/BaseAnimation.hpp"

namespace plat {
class FieldReader;
}

class DeadMoveOffset : public BaseAnimation {
 public:
  plat::Vec2 screenOffset{};

  // The animation's timing and easing, screenOffset [x, y].
  void ReadFields(const plat::FieldReader& r) override;

  void OnCreate() override;
  void OnDestroy() override;

  void Move();

 protected:
  DeadMoveOffset() = default;
  // Virtual operations, in slot order: start and stop listening to the moment the kind moves at.
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
  // The listener the kinds subscribe (Move is the base's).
  DeadMoveOffset* AsOffset() { return this; }

 private:
  plat::TweenHandle _move;
};
