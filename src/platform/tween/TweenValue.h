#pragma once
// A tweened value of up to four floats (a float, an int, a 2D or 3D vector, a colour), for the
// operations that take any kind of end value (Retarget).
#include <array>

#include "platform/core/Math.h"

namespace plat {

struct TweenValue {
  std::array<float, 4> v{};
  TweenValue() = default;
  TweenValue(float x) : v{x, 0, 0, 0} {}
  TweenValue(int x) : v{static_cast<float>(x), 0, 0, 0} {}
  TweenValue(Vec2 p) : v{p.x, p.y, 0, 0} {}
  TweenValue(Vec3 p) : v{p.x, p.y, p.z, 0} {}
  TweenValue(Color c) : v{c.r, c.g, c.b, c.a} {}
};

}  // namespace plat
