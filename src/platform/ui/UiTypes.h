#pragma once
// Small value types shared by the interface elements: a rectangle in an element's own units, the
// nine-way alignment texts and layout groups use, and layout padding.
#include "platform/core/Math.h"

namespace plat {

// x, y is the bottom-left corner; y runs up.
struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const RectF&) const = default;
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(Alignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (measured downwards, as layouts place children).
constexpr float VerticalFraction(Alignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr bool operator==(const Padding&) const = default;
};

}  // namespace plat
