// A doorway turned into wall during play looks like wall the room builder made: every wall of the
// room carries a front face exactly when no wall or door lies below it, with a shadow on each side
// that has no wall, and the faces sit and sort as built ones do. Checked on the built rooms first (so
// the rule is the builder's), then after each side's doorway, and the facing doorway of the room next
// door, became wall.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Catalogue.hpp"
#include "content/LevelContent.hpp"
#include "platform/physics/Physics.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "world/LevelManager.hpp"
#include "world/LevelSegment.hpp"
#include "world/LevelStats.hpp"
#include "world/NotRuntimeSorting.hpp"
#include "world/StaticElement.hpp"
#include "world/WallSide.hpp"

using namespace plat;

namespace {

constexpr const char* kKeysRoom = "rooms/regular/room01_easy";  // doorways in the middle of each side

class ConvertedDoorway : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics::Install(engine);
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
    content::RegisterCatalogue(engine);
  }

  void NewMap() {
    if (level) {
      engine.Destroy(level.get());
      for (LevelSegment* room : rooms) engine.Destroy(&room->object());
      engine.Step();
    }
    rooms.clear();
    level = engine.CreateObject("Level");
    level->AddComponent<LevelStats>();
    manager = &level->AddComponent<LevelManager>();
    manager->SetEnabled(false);  // rooms are placed and entered by hand
  }

  LevelSegment& Place(Cell mapPos) {
    LevelSegment* room = manager->InstantiateSegment(engine.LoadTemplate(kKeysRoom), mapPos);
    EXPECT_TRUE(room);
    room->Enter();
    rooms.push_back(room);
    return *room;
  }

  // What differs from the builder's rule on the room's walls, one line per fault ("" when none).
  static std::string FacesDifferFromBuilt(const LevelSegment& room) {
    std::string faults;
    for (LevelElement* e : room.GetElementsByType(LevelSegment::kWallClass)) {
      auto* wall = dynamic_cast<StaticElement*>(e);
      const int x = e->xPos, y = e->yPos;
      const std::string at = std::to_string(x) + "," + std::to_string(y) + ": ";
      auto* face = wall ? dynamic_cast<WallSide*>(wall->GetWallSide()) : nullptr;
      const bool wanted = !room.IsWallOrDoor(x, y - 1);
      if (wanted != (face != nullptr)) {
        faults += at + (wanted ? "no face\n" : "a face over a wall\n");
        continue;
      }
      if (!face) continue;
      const std::string shadows = std::string(room.IsWall(x - 1, y) ? "" : "L") + (room.IsWall(x + 1, y) ? "" : "R");
      std::string made;
      for (SpriteRenderer* s : face->GetSpriteRenderers()) made += s->object().name() == "LeftShadow" ? "L" : "R";
      if (made != shadows) faults += at + "shadows '" + made + "', built '" + shadows + "'\n";
      const auto* own = face->object().GetComponent<SpriteRenderer>();
      if (face->object().parent() != &wall->object()) faults += at + "the face is not the wall's\n";
      if (face->transform().position() != wall->transform().position()) faults += at + "the face is off its wall\n";
      if (!own || !own->enabled() || !own->sprite() || own->sprite()->name() != "wall_face") {
        faults += at + "the face shows no wall face\n";
        continue;
      }
      const int order = NotRuntimeSorting::OrderFor(wall->transform().position().y, 1);
      if (own->sortingOrder() != order) faults += at + "face order " + std::to_string(own->sortingOrder()) + "\n";
      for (SpriteRenderer* s : face->GetSpriteRenderers())
        if (s->sortingOrder() != order + 1 || !s->enabled() || !s->sprite())
          faults += at + "shadow " + s->object().name() + " not drawn one above the face\n";
    }
    return faults;
  }

  Engine engine;
  ObjectRef level;
  LevelManager* manager = nullptr;
  std::vector<LevelSegment*> rooms;
};

TEST_F(ConvertedDoorway, WallsMadeFromADoorwayAndTheWallsBesideItShowTheFacesOfBuiltWalls) {
  struct Case {
    const char* what;
    Direction side;
    int facesAdded;  // faces the room has more than before, counting the facing room's too
  } cases[] = {
      {"top: floor below the new walls, three new faces", Direction::UP, 3},
      {"bottom: the door cells' faces stay; the top doorway of the room below gets three", Direction::DOWN, 3},
      {"left: walls over walls, no new face", Direction::LEFT, 0},
      {"right", Direction::RIGHT, 0},
  };
  auto faces = [](const LevelSegment& room) {
    int n = 0;
    for (LevelElement* e : room.GetAllElements())
      if (auto* s = dynamic_cast<StaticElement*>(e); s && s->HasWallSide()) ++n;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewMap();
    LevelSegment& room = Place({0, 0});
    LevelSegment& next = Place(StepOf(c.side));  // its facing doorway is closed, so it follows
    engine.Step();
    ASSERT_EQ(FacesDifferFromBuilt(room), "") << "the rule is the builder's";
    const int before = faces(room) + faces(next);

    ASSERT_TRUE(room.ConvertDoorToWall(*room.GetDoorFromDirection(c.side)));
    ASSERT_FALSE(next.GetDoorFromDirection(Opposite(c.side))) << "the facing doorway became wall too";
    engine.Step();
    EXPECT_EQ(FacesDifferFromBuilt(room), "");
    EXPECT_EQ(FacesDifferFromBuilt(next), "");
    EXPECT_EQ(faces(room) + faces(next), before + c.facesAdded);
  }
}

// The middle of a bottom doorway throws shadows on both sides while doors are beside it; as wall in
// a slab of walls it throws none, and the walls flanking the doorway lose theirs toward it.
TEST_F(ConvertedDoorway, ShadowsTowardTheDoorwayGoFromTheFaceAndThePicture) {
  NewMap();
  LevelSegment& room = Place({0, 0});
  engine.Step();
  auto shadowsAt = [&](int x) {
    auto* face = dynamic_cast<WallSide*>(dynamic_cast<StaticElement*>(room.GetElement(x, -5))->GetWallSide());
    std::vector<SpriteRenderer*> out = face ? face->GetSpriteRenderers() : std::vector<SpriteRenderer*>{};
    return out;
  };
  const std::vector<SpriteRenderer*> middle = shadowsAt(0), flank = shadowsAt(2);
  ASSERT_EQ(middle.size(), 2u);
  ASSERT_EQ(flank.size(), 1u);
  // Marked objects read as gone through handles but live until the frame's destroy pass.
  SpriteRenderer* const gone[] = {middle[0], middle[1], flank[0]};
  const Ref<SpriteRenderer> handles[] = {Ref<SpriteRenderer>(middle[0]), Ref<SpriteRenderer>(middle[1]),
                                         Ref<SpriteRenderer>(flank[0])};
  ASSERT_TRUE(room.ConvertDoorToWall(*room.GetDoorFromDirection(Direction::DOWN)));
  EXPECT_TRUE(shadowsAt(0).empty());
  EXPECT_TRUE(shadowsAt(2).empty());
  for (SpriteRenderer* r : gone) EXPECT_FALSE(r->enabled()) << "not drawn in the frame of the change";
  engine.Step();
  for (const Ref<SpriteRenderer>& r : handles) EXPECT_FALSE(r) << "removed";
}

}  // namespace
