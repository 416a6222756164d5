#pragma once
// The visible mark of the keyboard focus: a bright frame just outside a button's rectangle, made of
// four plain bars on an object of its own under the button, so it moves, scales and fades with the
// button. It is never a hit-test target.
#include "platform/scene/Object.h"

class FocusFrame {
 public:
  static constexpr float kMargin = 14;     // canvas units outside the button's edges
  static constexpr float kThickness = 10;  // canvas units

  // The frame's object, a new child of `button` named "FocusHighlight".
  static plat::ObjectRef Attach(plat::Object& button);
};
