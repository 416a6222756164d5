// Rooms far behind the snake are released and remembered; walking back builds each one again as it
// was left: the same template, the same doorways in the same states, the keys collected there still
// gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LevelFixture.hpp"
#include "frame/Dump.hpp"
#include "platform/scene/Blueprint.h"
#include "run/DoorKey.hpp"
#include "world/Doorway.hpp"
#include "world/LevelManagerLevelCaching.hpp"
#include "world/LevelRandomizer.hpp"
#include "world/LevelStats.hpp"
#include "world/RoomGenerator.hpp"
#include "world/ShopRoomData.hpp"

using namespace plat;
using level_fixture::LevelScene;

namespace {

int Steps(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// What a visitor can see of a room: its template, its doorways and where its keys lie.
struct Seen {
  std::string name;
  std::vector<std::pair<std::string, bool>> doorways;  // direction, open
  std::vector<Cell> keys;
  bool operator==(const Seen&) const = default;
};

Seen Look(LevelSegment& room) {
  Seen s;
  s.name = room.GetRoomName();
  for (const std::shared_ptr<Doorway>& d : room.GetDoorList())
    s.doorways.emplace_back(DirectionName(d->GetDirection()), d->IsOpen());
  for (DoorKey* k : room.GetKeyCollection().GetAvailableKeys())
    s.keys.push_back(Cell::Nearest(k->transform().position()) - Cell::Nearest(room.transform().position()));
  return s;
}

std::string Describe(const Seen& s) {
  std::string out = s.name + " doorways:";
  for (const auto& [dir, open] : s.doorways) out += " " + dir + (open ? "(open)" : "(closed)");
  out += " keys:";
  for (Cell k : s.keys) out += " " + k.Key();
  return out;
}

// The doorway of `here` into a room not built or remembered yet that leads farthest from `from`.
std::shared_ptr<Doorway> FarthestWayIntoANewRoom(LevelScene& s, LevelSegment& here, Cell from) {
  auto known = [&](Cell c) { return s.manager->GetInstantiatedSegment(c) || s.manager->GetReleasedRoom(c); };
  std::shared_ptr<Doorway> best;
  for (const std::shared_ptr<Doorway>& d : here.GetDoorList()) {
    const Cell to = here.mapPos + d->GetDirection();
    if (d->GetDirection() == Direction::NONE || known(to)) continue;
    if (!best || Steps(to, from) > Steps(here.mapPos + best->GetDirection(), from)) best = d;
  }
  return best;
}

// Switches through a doorway as the snake would (only an open one lets it out), and lets the switch
// finish.
void Use(LevelScene& s, Doorway& exit) {
  exit.Open(true);
  s.manager->OnUseDoorway(&exit);
  s.RunFrames(2);
}

TEST(RoomRelease, AReleasedRoomComesBackWithItsTemplateDoorwaysAndCollectedKeys) {
  level_fixture::TraceFile trace;
  LevelScene s("", 20240611);
  ASSERT_TRUE(s.RunUntil([&] { return s.Active() != nullptr; }, 20));
  s.RunFrames(2);

  // Into a room with keys beside the start, and one key collected there.
  LevelSegment* first = nullptr;
  std::vector<Direction> path;
  for (Direction side : kFourDirections) {
    const std::shared_ptr<Doorway> exit = s.Active()->GetDoorFromDirection(side);
    if (!exit) continue;
    Use(s, *exit);
    if (s.Active()->GetKeyCollection().GetNumberOfAvailableKeys() >= 2) {
      first = s.Active();
      path.push_back(side);
      break;
    }
    Use(s, *s.Active()->GetDoorFromDirection(Opposite(side)));
  }
  ASSERT_NE(first, nullptr) << "a room with two keys or more beside the start room";
  const Cell at = first->mapPos;
  const int keysBefore = first->GetKeyCollection().GetNumberOfAvailableKeys();
  first->GetKeyCollection().GetAvailableKeys().front()->Collect(s.mover);
  s.RunFrames(2);
  Seen left = Look(*first);
  ASSERT_EQ(static_cast<int>(left.keys.size()), keysBefore - 1) << "the key was collected";

  // Away until that room is released: each step into a new room, as far from it as can be.
  for (int step = 0; step < 12 && !s.manager->GetReleasedRoom(at); ++step) {
    LevelSegment* here = s.Active();
    std::shared_ptr<Doorway> best = FarthestWayIntoANewRoom(s, *here, at);
    ASSERT_NE(best, nullptr) << "a way on from " << here->GetMapKey();
    path.push_back(best->GetDirection());
    if (here == first) {
      best->Open(true);
      left = Look(*first);  // as it is left
    }
    Use(s, *best);
  }
  const LevelSegment::Memo* memo = s.manager->GetReleasedRoom(at);
  ASSERT_NE(memo, nullptr) << "the room is released once far enough behind";
  EXPECT_GT(Steps(s.Active()->mapPos, at), LevelManager::kKeepSteps);
  EXPECT_EQ(s.manager->GetInstantiatedSegment(at), nullptr) << "nothing of it is built";
  EXPECT_EQ(memo->templateName, left.name);
  // Its template goes with it unless a built room or the room cache still uses it.
  bool templateInUse = false;
  for (const LevelSegment* built : s.manager->GetAllSegments())
    templateInUse |= built->object().sourceTemplate() == memo->templateName;
  for (const LevelManagerLevelCaching::CachedSegment& c : s.Caching()->GetCachedSegments())
    templateInUse |= c.segment.name() == memo->templateName;
  const std::vector<std::string> loaded = s.engine->TemplateNames();
  EXPECT_EQ(std::count(loaded.begin(), loaded.end(), memo->templateName), templateInUse ? 1 : 0) << memo->templateName;
  const nlohmann::json held = Dump::Collect()["level"]["templates"];
  EXPECT_EQ(std::count(held.begin(), held.end(), memo->templateName), templateInUse ? 1 : 0) << held.dump();
  int tracedRelease = 0;
  for (const nlohmann::json& line : trace.Lines())
    if (line["event"] == "RoomTemplatesReleased")
      tracedRelease +=
          static_cast<int>(std::count(line["templates"].begin(), line["templates"].end(), memo->templateName));
  EXPECT_EQ(tracedRelease, templateInUse ? 0 : 1) << "the trace says which templates were released";

  // Back the way it came, through each room's entry doorway.
  for (auto it = path.rbegin(); it != path.rend() - 1; ++it) {
    const std::shared_ptr<Doorway> back = s.Active()->GetDoorFromDirection(Opposite(*it));
    ASSERT_NE(back, nullptr) << "the doorway it came in by, in " << s.Active()->GetMapKey();
    Use(s, *back);
  }
  LevelSegment* again = s.Active();
  ASSERT_EQ(again->mapPos, at);
  EXPECT_FALSE(again->IsFirstVisit()) << "a known room, not a new one";
  const Seen back = Look(*again);
  EXPECT_EQ(back, left) << "left:  " << Describe(left) << "\nagain: " << Describe(back);
  EXPECT_EQ(again->GetKeyCollection().GetNumberOfAvailableKeys(), keysBefore - 1) << "the collected key stays gone";
  const nlohmann::json heldAgain = Dump::Collect()["level"]["templates"];
  EXPECT_EQ(std::count(heldAgain.begin(), heldAgain.end(), left.name), 1) << "loaded again for the room";
}

// A shop released far behind is still a shop met in this run: the room chances read the count of
// shops, and losing a released one would push for a "first" shop again. The start room is made a
// shop here: the built start room with its room data swapped for a shop's.
TEST(RoomRelease, AReleasedShopStillCountsAsAShopMet) {
  ShopRoomData shop;
  shop.SetRoomTexture("teststart");
  shop.levelModes = {RoomData::LevelMode{}};
  LevelScene s("", 20240611, [&shop](LevelScene& scene) {
    scene.engine->RegisterTemplate(LevelManagerLevelCaching::TemplateNameOf(shop.GetLevelPath({})),
                                   [&shop](Object& root) {
                                     Blueprint::Load("rooms/regular/room00_easy")->Instantiate(root);
                                     root.GetComponent<RoomGenerator>()->roomData = &shop;
                                   });
    LevelRandomizer& randomizer = *scene.manager->GetLevelRandimizer();
    randomizer.SetRooms({&shop}, randomizer.GetAllSegments());
  });
  ASSERT_TRUE(s.RunUntil([&] { return s.Active() != nullptr; }, 20));
  s.RunFrames(2);
  const Cell at = s.Active()->mapPos;
  const LevelStats& stats = *s.manager->GetStats();
  ASSERT_EQ(stats.GetShopRoomCount(), 1) << "the start room is the shop";
  const int added = stats.GetAddedSegments();

  for (int step = 0; step < 12 && !s.manager->GetReleasedRoom(at); ++step) {
    LevelSegment* here = s.Active();
    std::shared_ptr<Doorway> best = FarthestWayIntoANewRoom(s, *here, at);
    ASSERT_NE(best, nullptr) << "a way on from " << here->GetMapKey();
    Use(s, *best);
  }
  ASSERT_NE(s.manager->GetReleasedRoom(at), nullptr) << "the shop is released once far enough behind";
  EXPECT_TRUE(stats.GetShopSegments().empty()) << "nothing of it is built";
  EXPECT_EQ(stats.GetShopRoomCount(), 1) << "but it was met and is still on the map";
  EXPECT_EQ(Dump::Collect()["level"]["shopRooms"], 1);
  EXPECT_GT(stats.GetAddedSegments(), added);
  // So the chance of another shop follows the distance rule, not the push for a first shop.
  EXPECT_EQ(shop.GetRoomMultiplier(stats.GetAddedSegments(), stats, s.Active()->mapPos), 1.0f);
}

}  // namespace
