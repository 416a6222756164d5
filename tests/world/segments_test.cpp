// Rooms on the map, built from the shipped room templates: the registries by cell and by class,
// doorways matched against the rooms around (kept, opened, turned into wall by rule and by chance,
// never leading into a wall), the removal odds, walls made from doorways with their look and faces,
// the revive rings, and keys opening the room.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CatalogueFixture.hpp"
#include "content/Catalogue.hpp"
#include "content/LevelContent.hpp"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "run/DoorKey.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelSegment.hpp"
#include "world/LevelStats.hpp"
#include "world/RegularRoomData.hpp"
#include "world/ReviveGroundIndicator.hpp"
#include "world/RoomGenerator.hpp"
#include "world/RoomGeneratorSettings.hpp"
#include "world/StaticElement.hpp"

using namespace plat;
using catalogue_fixture::FakeDoor;
using catalogue_fixture::FakeSegment;

namespace {

constexpr const char* kKeysRoom = "rooms/regular/room01_easy";      // one key, doorways in the middle of each side
constexpr const char* kUnstableRoom = "rooms/regular/room02_easy";  // cracked walls at (-1..1, 0)

// The engine generator's draws, given in order, then 0 (keep a doorway; the first look of a tile).
// Counts the draws.
class RemovalDraws final : public IRandomSource {
 public:
  // The values are queued in the order the code under test will ask for them, so a test has to
  // know which doorway draws first and which of them draw at all.
  explicit RemovalDraws(std::deque<float> values) : values_(std::move(values)) {}
  float NextValue() override {
    // Counted before the queue is looked at, so a draw answered with the fallback 0 counts as
    // well. A count of 0 therefore proves that the code decided without asking.
    ++draws;
    if (values_.empty()) return 0.0f;
    const float v = values_.front();
    values_.pop_front();
    return v;
  }
  // Whole-number draws go to a real generator with a fixed seed. They neither use up the queued
  // values nor show in the count, so a test scripts just the float draws.
  int NextInt(int min, int max) override { return real_.Range(min, max); }
  int draws = 0;

 private:
  std::deque<float> values_;
  Random real_{5};
};

// A map without a run: rooms are placed and entered by hand; the manager never starts on its own.
class Map : public ::testing::Test {
 protected:
  // Runs once per test, whereas ResetMap calls only NewLevel. Physics, preferences and the
  // catalogue installed here therefore serve every case of a table.
  void SetUp() override {
    Physics::Install(engine);
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
    content::RegisterCatalogue(engine);
    NewLevel();
  }
  // Statistics and manager sit on one object, so destroying the manager's object in ResetMap takes
  // both away. The pointers are replaced here, and a test must read them through the fixture after
  // a reset instead of keeping its own copies.
  void NewLevel() {
    ObjectRef level = engine.CreateObject("Level");
    stats = &level->AddComponent<LevelStats>();
    manager = &level->AddComponent<LevelManager>();
    manager->SetEnabled(false);
  }
  // Every room and the statistics gone: the next case starts on an empty map.
  void ResetMap() {
    // The scripted source goes first, so nothing that happens while the old map is torn down or
    // the new one is built can take a queued value. A reference returned by Draws ends here.
    EngineRandom().SetSource(nullptr);
    // The rooms are listed by the manager, so they are destroyed while it still exists.
    for (LevelSegment* room : manager->GetAllSegments()) engine.Destroy(&room->object());
    engine.Destroy(&manager->object());
    // The step lets the destructions run their course. Only then are the fake doors freed, because
    // the statistics were handed references to them.
    engine.Step();
    doors.clear();
    NewLevel();
  }
  // The generator is shared beyond this fixture, so a source left in place would go on answering
  // draws in the next test.
  void TearDown() override { EngineRandom().SetSource(nullptr); }

  // Placing and entering happen in one call, so whatever the first visit depends on, such as
  // neighbours, statistics and scripted draws, must be set up beforehand. Placing does not count
  // the room as created: a test that needs that calls CreatedRoom itself.
  LevelSegment& Place(const char* path, Cell mapPos, bool enter = true) {
    const TemplateRef t = engine.LoadTemplate(path);
    EXPECT_TRUE(t) << path;
    LevelSegment* room = manager->InstantiateSegment(t, mapPos);
    EXPECT_TRUE(room) << path;
    if (enter) room->Enter();
    return *room;
  }
  // `rooms` created so far and `unused` exits left locked behind.
  void Stats(int rooms, int unused) {
    // Both numbers are added to what the statistics already hold. In the doorway matching test a
    // neighbour counted earlier comes on top of the 10 rooms and 8 exits given here.
    for (int i = 0; i < rooms; ++i) {
      FakeSegment& s = engine.CreateObject("Created")->AddComponent<FakeSegment>();
      stats->CreatedRoom(s);
    }
    for (int i = 0; i < unused; ++i) {
      // The statistics get a reference, so the fixture keeps the door alive. Each one is allocated
      // by itself, which keeps its address when the vector grows.
      doors.push_back(std::make_unique<FakeDoor>());
      stats->AddLockedDoorway(*doors.back());
    }
  }
  RemovalDraws& Draws(std::deque<float> values) {
    auto source = std::make_unique<RemovalDraws>(std::move(values));
    // The reference is taken before ownership moves to the engine's generator. It stays good until
    // another source is set, so a case must read the draw count before ResetMap.
    RemovalDraws& ref = *source;
    EngineRandom().SetSource(std::move(source));
    return ref;
  }
  // A missing element, one that is not a StaticElement, a missing renderer and a missing sprite
  // all give the same text. A wrong cell thus fails a comparison with a readable value instead of
  // ending the test run.
  static std::string SpriteAt(LevelSegment& room, int x, int y) {
    LevelElement* e = room.GetElement(x, y);
    auto* s = e ? dynamic_cast<StaticElement*>(e) : nullptr;
    SpriteRenderer* r = s ? s->_replaceableSprite.get() : nullptr;
    return r && r->sprite() ? r->sprite()->name() : "(none)";
  }
  static std::string KindAt(const LevelSegment& room, int x, int y) {
    const LevelElement* e = room.GetElement(x, y);
    return e ? LevelSegment::ClassNameOf(*e) : "(none)";
  }

  Engine engine;
  LevelStats* stats = nullptr;
  LevelManager* manager = nullptr;
  std::vector<std::unique_ptr<FakeDoor>> doors;
};

TEST_F(Map, TheFirstVisitRegistersEveryCellByPositionAndByClass) {
  LevelSegment& room = Place(kUnstableRoom, {1, 0});
  // 121 is 11 by 11: the cells run from -5 to 5 on both axes, so a coordinate of 5 or -5 lies on
  // the outer edge. The other tests find their doorway cells there.
  EXPECT_EQ(room.GetAllElements().size(), 121u);
  EXPECT_EQ(room.GetElementsByType("DoorwayElement").size(), 12u);
  EXPECT_TRUE(room.GetElementsByType("PressureElement").empty()) << "a class the room lacks: an empty list";
  // The room at map place (1, 0) has its centre at world x 40, so world (41, -2) is its cell (1,
  // -2). World (0, 0) would be cell (-40, 0), far beyond the edge, and gives null.
  EXPECT_EQ(room.GetElementFromGlobalPosition({41, -2}), room.GetElement(1, -2)) << "world cell minus the room's place";
  EXPECT_EQ(room.GetElementFromGlobalPosition({0, 0}), nullptr) << "outside the room";
  // (-5, 0) is a cell of the left doorway, so it separates the two questions: IsWall says no and
  // IsWallOrDoor says yes.
  struct Case {
    int x, y;
    bool wall, wallOrDoor;
  } cases[] = {
      {-5, -5, true, true}, {-5, 0, false, true}, {0, 0, false, false}, {3, 3, false, false}, {0, -2, true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(room.IsWall(c.x, c.y), c.wall) << c.x << "," << c.y << " " << KindAt(room, c.x, c.y);
    EXPECT_EQ(room.IsWallOrDoor(c.x, c.y), c.wallOrDoor) << c.x << "," << c.y;
  }
  EXPECT_EQ(KindAt(room, 0, 0), "UnstableWallElement") << "cracked walls are neither wall nor door";

  // A second element on a taken cell is an authoring error: reported, the first one stays.
  LogCapture log;
  LevelElement* first = room.GetElement(2, 2);
  LevelElement* other = room.GetElement(3, 3);
  // AddElement goes by the coordinates the element carries, so the one from (3, 3) is given those
  // of (2, 2) to stage the clash. They are put back afterwards so that it names its own cell
  // again.
  const int x = other->xPos, y = other->yPos;
  other->xPos = 2;
  other->yPos = 2;
  room.AddElement(*other);
  EXPECT_EQ(room.GetElement(2, 2), first);
  EXPECT_TRUE(log.ContainsSubstring("has two elements on cell 2,2"));
  other->xPos = x;
  other->yPos = y;
  // With the first element gone the cell is empty, which shows that the refused one was not kept
  // in waiting behind it.
  room.RemoveElement(*first);
  EXPECT_EQ(room.GetElement(2, 2), nullptr);
}

// The neighbour stands at (0, 0) and the new room at (1, 0), so the neighbour's right doorway
// faces the new room's left one. The outcome is settled while the new room is entered, hence the
// neighbour, the statistics and the draws are all prepared before that.
TEST_F(Map, ADoorwayIsMatchedAgainstTheRoomItFaces) {
  struct Case {
    const char* what;
    bool neighbour;
    bool facingOpen;
    bool facingGone;  // the neighbour's facing doorway was turned into wall before
    float draw;       // the new doorway's removal draw
    bool kept;
    bool open;
  } cases[] = {
      {"facing an open doorway: opened without a draw", true, true, false, 0.0f, true, true},
      {"facing a closed doorway, chance keeps it", true, false, false, 0.1f, true, false},
      {"facing a closed doorway, chance removes both", true, false, false, 0.99f, false, false},
      {"facing a wall: removed whatever the draw", true, false, true, 0.1f, false, false},
      {"no neighbour, chance keeps it", false, false, false, 0.1f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelSegment* n = nullptr;
    if (c.neighbour) {
      n = &Place(kKeysRoom, {0, 0});
      stats->CreatedRoom(*n);  // its doorways count as locked exits
      if (c.facingOpen) n->GetDoorFromDirection(Direction::RIGHT)->Open(true);
      if (c.facingGone) {
        ASSERT_TRUE(n->ConvertDoorToWall(*n->GetDoorFromDirection(Direction::RIGHT)));
      }
    }
    Stats(10, 8);  // removal possible: more than 7 exits unused, threshold 0.5
    // Read after the neighbour and the fakes are counted but before the new room is entered. The
    // new room is never passed to CreatedRoom here, so the only change expected later is the
    // neighbour losing its facing exit.
    const int unusedBefore = stats->GetUnusedExits();
    // Grouping order: bottom, left, right, top; only the left doorway faces the neighbour, so the
    // second draw is the left one's (the bottom one is kept by the first).
    Draws({0.0f, c.draw});
    // With a draw of 0.99, the bottom doorway gets 0.0 and stays, the left one gets 0.99, above
    // 0.5, and goes, and the other two get the fallback 0 and stay: three are left. An open
    // neighbour takes no draw, so there the second value passes to a later doorway, which 0.0
    // keeps.
    LevelSegment& r = Place(kKeysRoom, {1, 0});

    const std::shared_ptr<Doorway> left = r.GetDoorFromDirection(Direction::LEFT);
    EXPECT_EQ(left != nullptr, c.kept);
    EXPECT_EQ(KindAt(r, -5, 0), c.kept ? "DoorwayElement" : "WallElement");
    if (left) {
      EXPECT_EQ(left->IsOpen(), c.open);
      EXPECT_TRUE(left->groundReviveIndicator) << "a kept doorway gets its revive ring";
      EXPECT_EQ(left->levelSegment.get(), &r);
    }
    EXPECT_EQ(r.GetDoorList().size(), c.kept ? 4u : 3u);
    // The new doorway was removed while the neighbour still had its own, so both sides must change
    // together. Where the neighbour's was already wall there is nothing more to take away, and
    // that case is left out of both branches.
    if (n && !c.kept && !c.facingGone) {
      EXPECT_FALSE(n->GetDoorFromDirection(Direction::RIGHT)) << "the facing doorway follows: no doorway into a wall";
      EXPECT_EQ(KindAt(*n, 5, 0), "WallElement");
      EXPECT_EQ(stats->GetUnusedExits(), unusedBefore - 1) << "no longer counted as an exit";
    } else if (n && !c.facingGone) {
      EXPECT_TRUE(n->GetDoorFromDirection(Direction::RIGHT));
    }
    ResetMap();
  }
}

TEST_F(Map, ChanceRemovesADoorwayOnlyWithManyUnusedExitsAndLessOftenInBareRooms) {
  struct Case {
    const char* what;
    int rooms, unused;
    float multiplier;
    int doorways;
    float draw;
    bool removed;
    bool draws;
  } cases[] = {
      {"7 unused exits: never", 10, 7, 1, 4, 1.0f, false, false},
      {"10 rooms, 3 doorways: above 0.5", 10, 8, 1, 3, 0.51f, true, true},
      {"10 rooms, 3 doorways: 0.5 keeps", 10, 8, 1, 3, 0.5f, false, true},
      {"2 rooms, 1 doorway: threshold 2", 2, 8, 1, 1, 1.0f, false, true},
      {"doubled minimum: 14 unused, never", 10, 14, 2, 4, 1.0f, false, false},
      {"doubled minimum: 15 unused", 10, 15, 2, 4, 0.9f, true, true},
      {"no room created yet: never, no draw", 0, 8, 1, 4, 1.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelSegment& room = Place(kKeysRoom, {0, 0});
    // Spare doorways are walled up before the draw is scripted, so these conversions cannot use it
    // up. Each conversion takes the doorway out of the list, which is what ends the loop.
    while (static_cast<int>(room.GetDoorList().size()) > c.doorways) {
      ASSERT_TRUE(room.ConvertDoorToWall(*room.GetDoorList().back()));
    }
    Stats(c.rooms, c.unused);
    stats->SetMinNumberOfExitsMultiplier(c.multiplier);
    RemovalDraws& draws = Draws({c.draw});
    EXPECT_EQ(room.ShouldRemoveDoorway(*room.GetDoorList().front()), c.removed);
    // The count tells a refusal at the first gate, without a draw, from a draw that was made and
    // kept the doorway. The returned value alone is false in both.
    EXPECT_EQ(draws.draws, c.draws ? 1 : 0);
    ResetMap();
  }
}

TEST_F(Map, ADoorwayTurnedIntoWallLooksLikeWallAndKeepsTheFaces) {
  LevelSegment& room = Place(kKeysRoom, {0, 0});
  // The doorway covers x -1 to 1 on row 5, so the wall at -2 has a wall only on its left. Once the
  // doorway is wall too, it has one on both sides, and the loop below includes -2 and 2 because
  // these old walls must change their look as well.
  EXPECT_EQ(SpriteAt(room, -2, 5), "wall_L") << "built: the door beside it is another tile";
  ASSERT_TRUE(room.ConvertDoorToWall(*room.GetDoorFromDirection(Direction::UP)));
  for (int x : {-2, -1, 0, 1, 2}) {
    EXPECT_EQ(KindAt(room, x, 5), "WallElement") << x;
    EXPECT_EQ(SpriteAt(room, x, 5), "wall_LR") << x << ": one slab with the walls beside it";
  }
  EXPECT_FALSE(room.GetDoorFromDirection(Direction::UP));
  EXPECT_EQ(room.GetElementsByType("DoorwayElement").size(), 9u);

  // The bottom doorway's cells carry the wall faces; the new walls take them over.
  std::vector<Component*> faces;
  // The faces are noted before the conversion, since the door cells that carry them are replaced
  // by it. Index i in this list belongs to cell x = i - 1.
  for (int x : {-1, 0, 1}) faces.push_back(dynamic_cast<StaticElement*>(room.GetElement(x, -5))->GetWallSide());
  ASSERT_TRUE(room.ConvertDoorToWall(*room.GetDoorFromDirection(Direction::DOWN)));
  for (int i = 0; i < 3; ++i) {
    auto* wall = dynamic_cast<StaticElement*>(room.GetElement(i - 1, -5));
    ASSERT_TRUE(wall && faces[static_cast<std::size_t>(i)]);
    EXPECT_EQ(wall->GetWallSide(), faces[static_cast<std::size_t>(i)]);
    // The face must hang under the new wall. Left below the old door cell, it would be destroyed
    // together with that cell.
    EXPECT_EQ(faces[static_cast<std::size_t>(i)]->object().parent(), &wall->object());
  }
  // The door cells are really gone only after a step, so the check on the faces has to come after
  // it. A Ref to a destroyed component would test false.
  engine.Step();
  for (Component* face : faces) EXPECT_TRUE(Ref<Component>(face)) << "the faces survive the door cells";
}

TEST_F(Map, WithoutTheRoomTypesWallADoorwayStaysClosed) {
  LevelSegment& room = Place(kKeysRoom, {0, 0});
  RoomGeneratorSettings onlyFloor;
  // One blank tile type remains, so the search for a wall type finds nothing. The conversion must
  // notice this before it takes the doorway apart: below, the doorway is still listed and its
  // cells are unchanged.
  onlyFloor.tileTypes.resize(1);
  RegularRoomData data;
  data.SetRoomGeneratorSettings(&onlyFloor);
  room.GetRoomGenerator()->roomData = &data;
  LogCapture log;
  EXPECT_FALSE(room.ConvertDoorToWall(*room.GetDoorFromDirection(Direction::UP)));
  EXPECT_TRUE(log.ContainsSubstring("cannot turn a doorway into wall: its settings have no wall tile type"));
  EXPECT_TRUE(room.GetDoorFromDirection(Direction::UP));
  EXPECT_EQ(KindAt(room, 0, 5), "DoorwayElement");
  // The data and settings are locals of this test, while the room lives on in the engine until the
  // fixture goes. The pointer is cleared so that the room does not keep one to a dead object.
  room.GetRoomGenerator()->roomData = nullptr;
}

TEST_F(Map, EveryKeptDoorwayHasARingTurnedWithItAndItsSpotTwoCellsInside) {
  // The room is placed away from the origin so that world and local positions differ. Mixing them
  // up would then show as an error of 40 in x.
  LevelSegment& room = Place(kKeysRoom, {1, 0});
  ASSERT_EQ(room.GetDoorList().size(), 4u);
  for (const std::shared_ptr<Doorway>& d : room.GetDoorList()) {
    const Vec2 dir = VectorOf(d->GetDirection());
    SCOPED_TRACE(DirectionName(d->GetDirection()));
    ReviveGroundIndicator* ring = d->groundReviveIndicator.get();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->object().parent(), &room.object());
    EXPECT_EQ(ring->transform().position(), d->GetDoorCenter());
    // An unturned ring fits a left doorway, and positive angles turn anticlockwise: left turned by
    // -90 points up, by 90 down. The angle is compared as it was set, so -90 must not come back as
    // 270.
    const float angle = dir.x < 0 ? 0.0f : dir.x > 0 ? 180.0f : dir.y > 0 ? -90.0f : 90.0f;
    EXPECT_EQ(ring->transform().localEulerAngles().z, angle);
    ASSERT_TRUE(ring->reviveSpot);
    const Vec3 spot = ring->reviveSpot->transform().position();
    const Vec3 expected = d->GetRevivePosition().worldPosition;
    EXPECT_NEAR(spot.x, expected.x, 1e-4f);
    EXPECT_NEAR(spot.y, expected.y, 1e-4f);
    // The spot is a child of the ring and would turn with it, so it carries the opposite angle. At
    // a right doorway 180 and -180 add up to no turn at all.
    EXPECT_NEAR(ring->reviveSpot->transform().localEulerAngles().z, -angle, 1e-4f) << "the spot keeps its orientation";
  }
}

TEST_F(Map, CollectingTheKeysOpensEveryDoorwayAndLeavingStopsTheSparkle) {
  LevelSegment& room = Place(kKeysRoom, {0, 0});
  int entered = 0, left = 0;
  // The listeners are added after Place has already entered the room, so the first visit is not
  // counted and the single call further down must give exactly 1.
  room.OnEnter.Subscribe(Owner::Process(), ListenerKey("e"), [&] { ++entered; });
  room.OnLeave.Subscribe(Owner::Process(), ListenerKey("l"), [&] { ++left; });
  ASSERT_EQ(room.GetLockedDoors().size(), 4u);
  // This is a copy of the list, so collecting a key may change the collection without disturbing
  // the loop below.
  const std::vector<DoorKey*> keys = room.GetKeyCollection().GetAvailableKeys();
  ASSERT_FALSE(keys.empty()) << "the room's keys registered when it was copied";
  for (DoorKey* key : keys) key->Collect(nullptr);
  EXPECT_TRUE(room.AreAllDoorsOpened());
  EXPECT_TRUE(room.GetLockedDoors().empty());
  const DoorwayElement* cell = room.GetDoorList().front()->GetDoorwayElements().front().get();
  // No step has run since the last key was collected, so the opening animation has had no time to
  // fade the parts and they are still fully opaque. The sparkle, by contrast, has to play at once.
  EXPECT_EQ(cell->doorParts.front()->spriteRenderer()->color().a, 1) << "animated: the parts are still there";
  ASSERT_TRUE(cell->ledge && cell->ledge->particleSystem);
  EXPECT_TRUE(cell->ledge->particleSystem->isPlaying());

  room.Enter();
  EXPECT_EQ(entered, 1) << "entered again, without a first visit";
  room.Leave();
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(cell->ledge->particleSystem->isPlaying());
}

}  // namespace
