// Rooms as the game gets them: the templates the room builder made from the shipped colour maps,
// loaded by path and copied. Each copy carries its room data, its element list in parse order with
// every element at its cell, tile-map sprites by neighbour pattern, ledges outside doors, wall faces,
// keys on key cells, and references that name its own parts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Catalogue.hpp"
#include "content/RoomContent.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Engine.h"
#include "run/DoorKey.hpp"
#include "world/DoorwayElement.hpp"
#include "world/GroundElement.hpp"
#include "world/Keys.hpp"
#include "world/Ledge.hpp"
#include "world/LevelSegment.hpp"
#include "world/NotRuntimeSorting.hpp"
#include "world/ReviveGroundIndicator.hpp"
#include "world/RoomData.hpp"
#include "world/RoomGenerator.hpp"
#include "world/RoomGeneratorSettings.hpp"
#include "world/StaticElement.hpp"
#include "world/TileMap.hpp"
#include "world/UnstableWallElement.hpp"
#include "world/WallSide.hpp"

using namespace plat;

namespace {

// Gives each test its own engine with the game content registered, so rooms can be loaded by
// template path and copied. The tests spawn a room, take its generator and compare the elements in
// its list with the cells of the map, using small lookups that search by cell, read a sprite's
// name or climb the parent chain. The lookups go through the element list and not the generator's
// position dictionary, so they work whether or not that dictionary has been made.
class BuiltRooms : public ::testing::Test {
 protected:
  void SetUp() override { content::RegisterCatalogue(engine); }
  static RoomGenerator* GeneratorOf(Object* room) { return room ? room->GetComponent<RoomGenerator>() : nullptr; }
  // Searches the whole list for the first element with these coordinates, skipping empty
  // references, so the order of the list does not matter. Gives null for a cell without an
  // element.
  static LevelElement* At(RoomGenerator& g, int x, int y) {
    for (const Ref<LevelElement>& e : g.GetLevelElements())
      if (e && e->xPos == x && e->yPos == y) return e.get();
    return nullptr;
  }
  // A missing renderer and a renderer without a sprite both read as "(none)", so a failed
  // comparison prints a name and does not dereference null.
  static std::string SpriteOf(Object& o) {
    auto* r = o.GetComponent<SpriteRenderer>();
    return r && r->sprite() ? r->sprite()->name() : "(none)";
  }
  // Climbs the parent chain starting with the object itself, so an object counts as being under
  // itself.
  static bool Under(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
      if (o == ancestor) return true;
    return false;
  }
  Engine engine;
};

TEST_F(BuiltRooms, TheStartRoomIsBuiltFromItsTemplateAroundTheHead) {
  Object* room = content::AddStartRoom();
  ASSERT_TRUE(room);
  EXPECT_EQ(room->sourceTemplate(), "rooms/regular/room00_easy");
  RoomGenerator* g = GeneratorOf(room);
  ASSERT_TRUE(g);
  ASSERT_TRUE(g->roomData);
  EXPECT_EQ(g->roomData->assetName(), "rooms/room00");
  EXPECT_EQ(g->roomContainer.get(), room->FindChild("Elements"));

  const auto& elements = g->GetLevelElements();
  ASSERT_EQ(elements.size(), 121u) << "every cell of the 11 x 11 map";
  // The index fixes the cell: 0 is (-5, -5), 60 is (0, 0) and 120 is (5, 5). Code that walks the
  // list by index depends on this order.
  for (std::size_t i = 0; i < elements.size(); ++i) {
    LevelElement* e = elements[i].get();
    ASSERT_TRUE(e);
    // Parse order: lowest row first, each row left to right.
    EXPECT_EQ(e->xPos, static_cast<int>(i % 11) - 5) << i;
    EXPECT_EQ(e->yPos, static_cast<int>(i / 11) - 5) << i;
    EXPECT_EQ(e->object().parent(), g->roomContainer.get());
    // One cell is one unit, measured from the container, so the local position repeats the
    // coordinates.
    EXPECT_EQ(e->transform().localPosition(), (Vec3{static_cast<float>(e->xPos), static_cast<float>(e->yPos), 0}));
    EXPECT_EQ(e->GetGridSize(), (Vec2{11, 11}));
  }

  struct Look {
    int x, y;
    const char* sprite;
  };
  // The letters after the underscore name the neighbours that continue the tile: A above, B below,
  // L left, R right. Doors and walls do not continue each other: the wall at (-5, 2) has a door
  // cell below it and shows only A, and the door at (-1, 5) has a wall to its left and shows only
  // R.
  for (const Look& l : {Look{-5, -5, "wall_AR"}, Look{5, 5, "wall_BL"}, Look{-5, 2, "wall_A"}, Look{-4, 5, "wall_LR"},
                        Look{-1, 5, "door_R"}, Look{0, 5, "door_LR"}, Look{1, 5, "door_L"}, Look{-5, 0, "door_AB"}}) {
    LevelElement* e = At(*g, l.x, l.y);
    ASSERT_TRUE(e) << l.x << "," << l.y;
    EXPECT_EQ(SpriteOf(e->object()), l.sprite) << l.x << "," << l.y;
  }
  // The floor may carry any of three sprites, so the test accepts the whole set and does not
  // depend on which one was picked.
  const std::set<std::string> floors{"floor_a", "floor_b", "floor_c"};
  EXPECT_TRUE(floors.count(SpriteOf(At(*g, 0, 0)->object())));

  // The top doorway's centre cell: its ledge one cell outward, linked both ways.
  auto* door = dynamic_cast<DoorwayElement*>(At(*g, 0, 5));
  ASSERT_TRUE(door && door->ledge);
  EXPECT_EQ(door->ledge->object().parent(), &door->object());
  // World and room coordinates agree here because the start room stands at the origin: the door at
  // (0, 5) puts its ledge at (0, 6).
  EXPECT_EQ(door->ledge->transform().position(), (Vec3{0, 6, 0}));
  EXPECT_EQ(door->ledge->object().name(), "LedgeTop");
  EXPECT_EQ(door->ledge->doorElement.get(), door);
  auto* left = dynamic_cast<DoorwayElement*>(At(*g, -5, 0));
  ASSERT_TRUE(left && left->ledge);
  EXPECT_EQ(left->ledge->transform().position(), (Vec3{-6, 0, 0}));

  // Wall faces hang under walls with no wall below; shadows where the neighbour is no wall.
  auto* topWall = dynamic_cast<StaticElement*>(At(*g, -2, 5));
  ASSERT_TRUE(topWall && topWall->wallSide);
  auto* face = dynamic_cast<WallSide*>(topWall->wallSide.get());
  ASSERT_TRUE(face);
  // The cell to the right, (-1, 5), is a door and casts a shadow edge; the cell to the left, (-3,
  // 5), is wall and casts none.
  EXPECT_EQ(face->shadows, "R");
  EXPECT_EQ(topWall->wallSide->object().parent(), &topWall->object());
  EXPECT_FALSE(dynamic_cast<StaticElement*>(At(*g, -5, 4))->wallSide) << "a wall above a wall shows no face";
  EXPECT_TRUE(dynamic_cast<StaticElement*>(At(*g, 0, -5))->wallSide) << "bottom doors show the face of the ring";

  auto* segment = room->GetComponent<LevelSegment>();
  ASSERT_TRUE(segment && segment->reviveIndicator) << "a start room marks its revive spot";
  EXPECT_EQ(segment->reviveIndicator->transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(BuiltRooms, EveryCopyLinksItsOwnPartsAndHoldsItsOwnTileData) {
  const TemplateRef t = engine.LoadTemplate("rooms/regular/room02_easy");
  ASSERT_TRUE(t);
  // The copies stand 40 units apart, so an element placed by world position would show up in the
  // wrong room.
  ObjectRef a = engine.Spawn(t, {0, 0, 0});
  ObjectRef b = engine.Spawn(t, {40, 0, 0});
  for (ObjectRef copy : {a, b}) {
    RoomGenerator* g = GeneratorOf(copy.get());
    ASSERT_TRUE(g);
    ASSERT_EQ(g->GetLevelElements().size(), 121u);
    // Fails if a copied reference still points into the template or into the other copy.
    for (const Ref<LevelElement>& e : g->GetLevelElements()) EXPECT_TRUE(Under(&e->object(), copy.get()));

    // The map's keys sit at -2,3 and 2,-3: each Keys element names the key lying on it.
    for (auto [x, y] : {std::pair{-2, 3}, std::pair{2, -3}}) {
      auto* keys = dynamic_cast<Keys*>(At(*g, x, y));
      ASSERT_TRUE(keys && keys->doorKey) << x << "," << y;
      Object& key = keys->doorKey->object();
      EXPECT_EQ(key.tag(), "Key");
      EXPECT_EQ(key.parent(), g->roomContainer.get()) << "directly under the container (its grandparent is the room)";
      EXPECT_EQ(key.transform().localPosition(), (Vec3{static_cast<float>(x), static_cast<float>(y), 0}));
      auto* marker = key.GetComponentsInChildren<GroundElement>().front();
      // The marker's graphic must belong to this very key; a link to another copy's graphic would
      // change the wrong room.
      EXPECT_TRUE(Under(&marker->graphic->object(), &key));
    }
    // The unstable walls carry their cell's tile data and their room.
    auto* middle = dynamic_cast<UnstableWallElement*>(At(*g, 0, 0));
    ASSERT_TRUE(middle && middle->GetTileData());
    // The middle wall has unstable walls on both sides, and its sprite further down ends in the
    // same letters as its tile data.
    EXPECT_EQ(middle->GetTileData()->surroundingTileData.ToString(), "LR");
    ASSERT_TRUE(middle->GetTileData()->tileMap);
    EXPECT_EQ(middle->GetTileData()->tileMap->assetName(), "tiles/UnstableMap");
    EXPECT_EQ(middle->GetLevelSegment(), copy->GetComponent<LevelSegment>());
    EXPECT_EQ(SpriteOf(middle->object()), "unstable_LR");
  }
  EXPECT_TRUE(engine.FindObject("GemToken"));

  // Tile data is a value per copy: breaking a wall in one room leaves the others (and new ones) whole.
  auto* inA = dynamic_cast<UnstableWallElement*>(At(*GeneratorOf(a.get()), -1, 0));
  ASSERT_TRUE(inA && inA->GetTileData());
  // Works on a copy of the tile data and hands it back, so only this element changes. The cleared
  // neighbour (0, 0) is the one to the right of (-1, 0), the R that the other rooms must still
  // show.
  TileData broken = *inA->GetTileData();
  broken.UpdateSurroundingTileData({0, 0}, false);
  inA->SetTileData(broken);
  // Spawned after the change, so it also proves that the template itself was not altered.
  ObjectRef c = engine.Spawn(t, {80, 0, 0});
  for (ObjectRef copy : {b, c}) {
    auto* same = dynamic_cast<UnstableWallElement*>(At(*GeneratorOf(copy.get()), -1, 0));
    ASSERT_TRUE(same && same->GetTileData());
    EXPECT_EQ(same->GetTileData()->surroundingTileData.ToString(), "R");
  }
}

TEST_F(BuiltRooms, PlayTimeElementsAreMadeLikeBuiltOnes) {
  const RoomGeneratorSettings* settings = Assets::Load<RoomGeneratorSettings>("RegularRoomSettings");
  ASSERT_TRUE(settings && settings->GetWallTileType());
  ObjectRef room = engine.CreateObject("Room");
  // The room is moved away from the origin so that local and world positions differ: the wall must
  // keep the local position (2, 3) while its sorting follows the world row.
  room->transform().SetPosition({40, -40, 0});
  ObjectRef container = engine.CreateObject("Elements", room.get());
  LevelElement* wall = RoomGenerator::CreateElement(
      *settings->GetWallTileType(), 2, 3, SurroundingTileData(false, false, true, true), *container, {11, 11}, true);
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->xPos, 2);
  EXPECT_EQ(wall->yPos, 3);
  EXPECT_EQ(wall->levelSize, (Vec2{11, 11}));
  EXPECT_EQ(wall->object().parent(), container.get());
  EXPECT_EQ(wall->transform().localPosition(), (Vec3{2, 3, 0}));
  EXPECT_EQ(SpriteOf(wall->object()), "wall_LR");
  ASSERT_TRUE(wall->object().GetComponent<NotRuntimeSorting>());
  engine.Step();
  // The order is -20 times the world row: the room at -40 gives 800, the cell's 3 rows up take off
  // 60, and 740 is left. It is read after one frame has run.
  EXPECT_EQ(wall->object().GetComponent<SpriteRenderer>()->sortingOrder(), 20 * 40 - 60) << "row -37 of the world";

  TileType nowhere;
  nowhere.template_ = "elements/NoSuchElement";
  LogCapture log;
  // An unknown template gives null and a message with the template and the cell, so callers have
  // to check the result.
  EXPECT_EQ(RoomGenerator::CreateElement(nowhere, 0, 0, {}, *container, {11, 11}, false), nullptr);
  EXPECT_TRUE(log.Contains("No element template 'elements/NoSuchElement' for cell 0,0"));
}

TEST_F(BuiltRooms, ThePositionsDictionaryReversesTheListAndKeysByCell) {
  ObjectRef room = engine.Spawn(engine.LoadTemplate("rooms/regular/room01_easy"));
  RoomGenerator* g = GeneratorOf(room.get());
  ASSERT_TRUE(g);
  // Both ends are remembered before the call, because making the dictionary turns the list round
  // in place. Code that relies on parse order has to run before it.
  LevelElement* first = g->GetLevelElements().front().get();
  LevelElement* last = g->GetLevelElements().back().get();
  g->CreatePositionsDict();
  EXPECT_EQ(g->GetLevelElements().front().get(), last);
  EXPECT_EQ(g->GetLevelElements().back().get(), first);
  EXPECT_EQ(g->GetPositionElement(-5, -5), first);
  // The search by cell finds the same element in the reversed list, so the dictionary and the list
  // agree.
  EXPECT_EQ(g->GetPositionElement(3, 1), At(*g, 3, 1));
  EXPECT_EQ(g->GetPositionElement(9, 9), nullptr);
}

}  // namespace
