#pragma once
// The grid every room, the snake and the run share: one cell is one world unit, x grows to the right
// and y upwards. `Direction` is the step a control scheme asks for and the side a doorway faces;
// `Cell` is a whole grid position.
//
// Rounding: a world position becomes a cell by rounding each axis to the nearest whole number,
// halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), as the rooms' cell lookups have always done (the
// tests pin it; the snake and the pickups only ever stand on whole cells when a trace names them).
// Every place that turns a position into a cell goes through `Cell::Nearest`; the draw-order rows of
// NotRuntimeSorting round the same way.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Math.h"

enum class Direction : std::int32_t { NONE = 0, LEFT = 1, RIGHT = 2, UP = 3, DOWN = 4 };

// The four sides in the order the doorway checks walk them: up, right, down, left.
inline constexpr Direction kFourDirections[] = {Direction::UP, Direction::RIGHT, Direction::DOWN, Direction::LEFT};

// Exactly the opposite side; NONE is its own (nobody's) opposite.
constexpr Direction Opposite(Direction d) {
  switch (d) {
    case Direction::LEFT:
      return Direction::RIGHT;
    case Direction::RIGHT:
      return Direction::LEFT;
    case Direction::UP:
      return Direction::DOWN;
    case Direction::DOWN:
      return Direction::UP;
    default:
      return d;
  }
}

// "LEFT", "RIGHT", "UP", "DOWN" or "NONE", as traces and dumps write a direction.
constexpr const char* DirectionName(Direction d) {
  switch (d) {
    case Direction::LEFT:
      return "LEFT";
    case Direction::RIGHT:
      return "RIGHT";
    case Direction::UP:
      return "UP";
    case Direction::DOWN:
      return "DOWN";
    default:
      return "NONE";
  }
}

struct Cell {
  int x = 0, y = 0;

  constexpr Cell() = default;
  constexpr Cell(int x_, int y_) : x(x_), y(y_) {}

  // The nearest cell, halves to even on each axis (nearbyint in the default rounding mode, which
  // the game never changes).
  static Cell Nearest(plat::Vec2 p) {
    return {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y))};
  }
  static Cell Nearest(plat::Vec3 p) { return Nearest(p.xy()); }

  constexpr plat::Vec2 ToVec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
  // "x,y": decimal x, a comma, decimal y, no spaces (how traces, dumps and stored keys name a cell).
  std::string Key() const { return std::to_string(x) + "," + std::to_string(y); }

  constexpr Cell operator+(Cell o) const { return {x + o.x, y + o.y}; }
  constexpr Cell operator-(Cell o) const { return {x - o.x, y - o.y}; }
  constexpr Cell operator*(int s) const { return {x * s, y * s}; }
  constexpr Cell operator+(Direction d) const;
  constexpr Cell operator-(Direction d) const;
  constexpr bool operator==(const Cell&) const = default;
  constexpr auto operator<=>(const Cell&) const = default;
};

// One cell in that direction; NONE does not move.
constexpr Cell StepOf(Direction d) {
  switch (d) {
    case Direction::LEFT:
      return {-1, 0};
    case Direction::RIGHT:
      return {1, 0};
    case Direction::UP:
      return {0, 1};
    case Direction::DOWN:
      return {0, -1};
    default:
      return {0, 0};
  }
}

// The same step as a world vector.
constexpr plat::Vec2 VectorOf(Direction d) { return StepOf(d).ToVec2(); }

// The direction of a unit step, NONE for anything else (a diagonal, zero, a longer step).
constexpr Direction DirectionOf(Cell step) {
  for (Direction d : kFourDirections)
    if (StepOf(d) == step) return d;
  return Direction::NONE;
}

constexpr Cell Cell::operator+(Direction d) const { return *this + StepOf(d); }
constexpr Cell Cell::operator-(Direction d) const { return *this - StepOf(d); }

template <>
struct std::hash<Cell> {
  std::size_t operator()(const Cell& c) const noexcept {
    return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) << 32) |
                                      static_cast<std::uint32_t>(c.y));
  }
};
