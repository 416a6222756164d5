#pragma once
#include "snake/IReviveAnimation.hpp"

// What the head needs from its tail: the link count when a move starts, the crash at death and the
// revive animation. The tail manager implements it; a snake without a tail has none.
class ISnakeTail : public IReviveAnimation {
 public:
  virtual int GetLinkCount() const = 0;
  virtual void DoDeathCrash() = 0;
};
