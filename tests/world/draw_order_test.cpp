// Room elements draw lower rows in front: 20 orders per cell from the row of the target's height,
// rounded to the nearest row with halves to even, written when the component starts (and every frame
// for the run-time kind), to the renderer and the sorting group of its object.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "world/NotRuntimeSorting.hpp"
#include "world/RunTimeSorting.hpp"

using namespace plat;

namespace {

TEST(DrawOrder, RowsRoundHalvesToEven) {
  struct Case {
    float y;
    int extraOffset;
    std::int32_t order;
  };
  const Case cases[] = {
      {2.5f, 0, -40},
      {3.5f, 0, -80},
      {-2.5f, 0, 40},
      {0.5f, 0, 0},
      {-0.5f, 0, 0},
      {1.49f, 5, -15},
      {2.51f, 0, -60},
      {-7.0f, 2, 142},
      {40.0f, 1, -799},
      {1e12f, 0, std::numeric_limits<std::int32_t>::min()},
      {-1e12f, 0, std::numeric_limits<std::int32_t>::max()},
      {std::nanf(""), 3, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NotRuntimeSorting::OrderFor(c.y, c.extraOffset), c.order) << "y " << c.y << ", offset " << c.extraOffset;
}

TEST(DrawOrder, WrittenToRendererAndGroupWhenItStarts) {
  Engine engine;
  ObjectRef cell = engine.CreateObject("Wall");
  cell->transform().SetPosition({1, 2.5f, 0});
  auto& renderer = cell->AddComponent<SpriteRenderer>();
  auto& group = cell->AddComponent<SortingGroup>();
  auto& sorting = cell->AddComponent<NotRuntimeSorting>();
  sorting.extraOffset = 3;
  EXPECT_EQ(renderer.sortingOrder(), 0) << "nothing before the start step";
  engine.Step();
  EXPECT_EQ(renderer.sortingOrder(), -37);
  EXPECT_EQ(group.sortingOrder(), -37);
  // Written once: moving later changes nothing.
  cell->transform().SetPosition({1, -3, 0});
  engine.Step();
  EXPECT_EQ(renderer.sortingOrder(), -37);

  // A follower sorts by its target's row.
  ObjectRef follower = engine.CreateObject("Follower");
  auto& followerRenderer = follower->AddComponent<SpriteRenderer>();
  follower->AddComponent<NotRuntimeSorting>().SetTarget(cell.get());
  engine.Step();
  EXPECT_EQ(followerRenderer.sortingOrder(), 60);
}

TEST(DrawOrder, RunTimeSortingFollowsEveryFrame) {
  Engine engine;
  ObjectRef mover = engine.CreateObject("Token");
  auto& renderer = mover->AddComponent<SpriteRenderer>();
  mover->AddComponent<RunTimeSorting>();
  engine.Step();
  EXPECT_EQ(renderer.sortingOrder(), 0);
  for (float y : {1.0f, 3.5f, -2.0f}) {
    mover->transform().SetPosition({0, y, 0});
    engine.Step();
    EXPECT_EQ(renderer.sortingOrder(), NotRuntimeSorting::OrderFor(y, 0)) << y;
  }
}

}  // namespace
