#pragma once
// A rule that changes the game while it is active: the power-ups that ride on the snake's tail and
// the curses of rooms derive from it.
#include "platform/scene/Component.h"

class Mod : public plat::Component {
 public:
  // Virtual operations, in slot order.
  virtual void Apply() = 0;
  virtual void Remove() = 0;
};
