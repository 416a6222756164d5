#pragma once
// Where an interface element sits on the screen: the centre of its rectangle in screen pixels (origin
// bottom-left, y up), as its canvas's camera draws it, or why there is no place to press: no camera,
// no size on the screen (a screen scaled to nothing while hidden), or a centre off the screen.
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace plat {
class Graphic;
class Object;
}  // namespace plat

struct ScreenPlace {
  std::optional<plat::Vec2> centre;
  std::string why;  // when there is no centre

  // `element`'s own rectangle (its transform's position when it has none), drawn by `graphic`'s canvas.
  static ScreenPlace Of(const plat::Object& element, const plat::Graphic& graphic);
};
