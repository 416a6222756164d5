// The grid's value types: one rounding rule for positions, steps that undo their opposites, and
// cell keys as traces and dumps write them.
#include <gtest/gtest.h>

#include <unordered_set>

#include "frame/Grid.hpp"

namespace {

// A half goes to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4, and -2.5 becomes -2.
// Rounding halves away from zero would give 3 and -3. Other values go to the nearest cell, so
// -0.51 becomes -1.
TEST(Grid, APositionBecomesTheNearestCellWithHalvesToEven) {
  struct Case {
    plat::Vec2 position;
    Cell cell;
  } cases[] = {
      {{0, 0}, {0, 0}},           {{2.5f, 3.5f}, {2, 4}}, {{-2.5f, -3.5f}, {-2, -4}},
      {{0.49f, -0.51f}, {0, -1}}, {{40, -40}, {40, -40}}, {{1.5f, -1.5f}, {2, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position.x) + ", " + std::to_string(c.position.y));
    EXPECT_EQ(Cell::Nearest(c.position), c.cell);
    EXPECT_EQ(Cell::Nearest(plat::Vec3{c.position.x, c.position.y, 7}), c.cell) << "z plays no part";
  }
}

TEST(Grid, EachDirectionStepsOneCellAndItsOppositeStepsBack) {
  for (Direction d : kFourDirections) {
    SCOPED_TRACE(DirectionName(d));
    const Cell from{3, -2};
    // For UP, (3,-2) goes to (3,-1) and back again.
    EXPECT_EQ(from + d + Opposite(d), from);
    EXPECT_EQ(std::abs(StepOf(d).x) + std::abs(StepOf(d).y), 1);
    EXPECT_EQ(DirectionOf(StepOf(d)), d);
    EXPECT_EQ(VectorOf(d), StepOf(d).ToVec2());
    // Holds for the four real directions; NONE, checked below, is its own opposite.
    EXPECT_NE(Opposite(d), d);
  }
  EXPECT_EQ(StepOf(Direction::UP), (Cell{0, 1})) << "y grows upwards";
  EXPECT_EQ(StepOf(Direction::LEFT), (Cell{-1, 0}));
  EXPECT_EQ(Opposite(Direction::NONE), Direction::NONE);
  EXPECT_EQ(StepOf(Direction::NONE), (Cell{0, 0}));
  EXPECT_EQ(DirectionOf({1, 1}), Direction::NONE) << "a diagonal is no direction";
  // Only steps of length one map back to a direction, even along an axis.
  EXPECT_EQ(DirectionOf({2, 0}), Direction::NONE);
}

TEST(Grid, CellsKeyAsXCommaYAndHashByValue) {
  EXPECT_EQ((Cell{-1, 12}).Key(), "-1,12");
  EXPECT_EQ((Cell{0, 0}).Key(), "0,0");
  // x decides first: -1 is below 0, although 5 is above -5.
  EXPECT_LT((Cell{-1, 5}), (Cell{0, -5})) << "ordered by x, then y";
  // Swapped and negated coordinates must stay distinct cells.
  std::unordered_set<Cell> seen{{1, 2}, {2, 1}, {-1, -2}};
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen.count(Cell{1, 2}));
  EXPECT_FALSE(seen.count(Cell{1, -2}));
}

}  // namespace
