// A bot walks 500 rooms headless with a fixed seed, at four times the normal speed (so switches come
// quicker than the camera): it collects each room's keys and leaves by an open doorway of its choice.
// Every exit must lead to an entry within a few frames, the snake must never die or freeze, at most
// two rooms are ever awake, and nothing outside the rooms grows from switch to switch.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LevelFixture.hpp"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "run/DoorKey.hpp"
#include "world/Doorway.hpp"
#include "world/LevelStats.hpp"

using namespace plat;
using level_fixture::LevelScene;
using level_fixture::TraceFile;
using D = GenericControlScheme::Direction;

namespace {

constexpr int kRooms = 500;

const std::array<D, 4> kDirs{D::LEFT, D::RIGHT, D::UP, D::DOWN};

bool Reverse(D a, D b) { return a != D::NONE && Opposite(a) == b; }

// Plans at every move start from the cell the head is moving to: to the nearest key while the room has
// some, else to a door cell of the open doorway it picked, never reversing (the mover refuses that).
class Bot {
 public:
  explicit Bot(LevelScene& s) : s_(s), pick_(99) {
    s.mover->OnNewMoveStarted.Subscribe(Owner::Process(), ListenerKey("bot"), [this] { Plan(); });
    s.manager->OnSwitchedLevel.Subscribe(Owner::Process(), ListenerKey("bot"),
                                         [this](LevelSegment*) { target_.reset(); });
  }
  std::string failure;

  void Plan() {
    LevelSegment* room = s_.Active();
    if (!room) return;
    const Vec2 from = s_.mover->GetNewGridPos();
    const D heading = s_.mover->GetProcessedMove().direction;
    const Vec2 origin = room->transform().position().xy();
    auto local = [&](Vec2 world) { return Vec2{world.x - origin.x, world.y - origin.y}; };

    // Past a door cell (a move that began and ended between two contact passes at this speed): the
    // exit follows at the end of this move.
    if (!room->GetElement(local(from))) return;
    std::vector<Vec2> goals;
    for (DoorKey* key : room->GetKeyCollection().GetAvailableKeys())
      goals.push_back(local(key->transform().position().xy()));
    if (goals.empty()) {
      if (!target_ || !target_->IsOpen()) target_ = ChooseDoorway(*room, local(from));
      if (target_)
        for (const auto& e : target_->GetDoorwayElements())
          if (e) goals.push_back(Vec2{static_cast<float>(e->xPos), static_cast<float>(e->yPos)});
    }
    if (goals.empty()) return;
    const std::optional<D> first = FirstStep(*room, local(from), heading, goals);
    if (!first) {
      if (failure.empty())
        failure = "no way to a goal from " + std::to_string(from.x) + "," + std::to_string(from.y) + " in " +
                  room->GetRoomName();
      return;
    }
    if (*first != heading) s_.mover->ProcessInput(InputEvent(*first, GenericControlScheme::InputType::MOVE));
  }

 private:
  std::shared_ptr<Doorway> ChooseDoorway(LevelSegment& room, Vec2 at) {
    std::vector<std::shared_ptr<Doorway>> open;
    for (const auto& d : room.GetDoorList())
      if (d->IsOpen()) open.push_back(d);
    if (open.empty()) return nullptr;
    // Rather not straight back out where it came in, unless that is the only way.
    if (open.size() > 1)
      std::erase_if(open, [&](const auto& d) {
        const Vec3 c = d->GetDoorCenter();
        const Vec2 here = at + room.transform().position().xy();
        return std::abs(c.x - here.x) + std::abs(c.y - here.y) <= 2;
      });
    return open[static_cast<std::size_t>(pick_.Range(0, static_cast<int>(open.size())))];
  }

  static bool Walkable(const LevelSegment& room, Vec2 cell) {
    const LevelElement* e = room.GetElement(cell);
    if (!e) return false;
    const std::string& kind = LevelSegment::ClassNameOf(*e);
    return kind == "Floor" || kind == "Keys";
  }

  // Breadth first over (cell, heading); the first step of a shortest way to any goal.
  static std::optional<D> FirstStep(const LevelSegment& room, Vec2 start, D heading, const std::vector<Vec2>& goals) {
    struct Node {
      Vec2 cell;
      D heading;
      D first;
    };
    auto isGoal = [&](Vec2 c) { return std::find(goals.begin(), goals.end(), c) != goals.end(); };
    auto key = [](Vec2 c, D d) {
      return std::to_string(static_cast<int>(c.x)) + "," + std::to_string(static_cast<int>(c.y)) + ":" +
             std::to_string(static_cast<int>(d));
    };
    std::deque<Node> open{{start, heading, D::NONE}};
    std::set<std::string> seen{key(start, heading)};
    while (!open.empty()) {
      const Node n = open.front();
      open.pop_front();
      for (D d : kDirs) {
        if (Reverse(d, n.heading)) continue;
        const Vec2 next = n.cell + VectorOf(d);
        const D first = n.first == D::NONE ? d : n.first;
        if (isGoal(next)) return first;
        if (!Walkable(room, next) || !seen.insert(key(next, d)).second) continue;
        open.push_back({next, d, first});
      }
    }
    return std::nullopt;
  }

  LevelScene& s_;
  Prng pick_;
  std::shared_ptr<Doorway> target_;
};

// Objects and components below the rooms' roots.
std::size_t EntitiesIn(const Object& o) {
  std::size_t n = 1 + o.components().size();
  for (const auto& c : o.children()) n += EntitiesIn(*c);
  return n;
}

TEST(RoomWalk, FiveHundredRoomsWithoutAFreezeADeathOrGrowthOutsideTheRooms) {
  LevelScene s("", 20240611);
  s.stats->AddToSpeedModifier(3);
  Bot bot(s);
  int switches = 0, exits = 0, entries = 0, deaths = 0;
  std::uint64_t exitFrame = 0, longestWait = 0;
  std::size_t mostAwake = 0;
  s.mover->OnExitDoorway.Subscribe(Owner::Process(), ListenerKey("x"), [&](Doorway*) {
    ++exits;
    exitFrame = s.Frame();
  });
  s.mover->OnEnterViaDoorway.Subscribe(Owner::Process(), ListenerKey("x"), [&](Doorway* d) {
    if (!d) return;
    ++entries;
    longestWait = std::max(longestWait, s.Frame() - exitFrame);
  });
  s.mover->OnDie.Subscribe(Owner::Process(), ListenerKey("x"), [&](HitableElement*) { ++deaths; });
  s.manager->OnSwitchedLevel.Subscribe(Owner::Process(), ListenerKey("x"), [&](LevelSegment*) { ++switches; });

  ASSERT_TRUE(s.RunUntil([&] { return s.Active() && s.Active()->AreAllDoorsOpened(); }, 20));
  s.mover->ProcessInput(InputEvent(D::UP, GenericControlScheme::InputType::MOVE));
  std::optional<std::size_t> outsideRooms;
  const int maxFrames = kRooms * 600;
  for (int f = 0; f < maxFrames && switches <= kRooms && deaths == 0 && bot.failure.empty(); ++f) {
    s.Step();
    std::size_t awake = 0;
    for (LevelSegment* room : s.manager->GetAllSegments())
      if (room->object().activeInHierarchy()) ++awake;
    mostAwake = std::max(mostAwake, awake);
    auto outside = [&] {
      std::size_t inRooms = 0;
      for (LevelSegment* room : s.manager->GetAllSegments()) inRooms += EntitiesIn(room->object());
      return Registry::LiveCount() - inRooms;
    };
    if (switches == 50 && !outsideRooms) outsideRooms = outside();
    if (switches == kRooms && outsideRooms) {
      EXPECT_LE(outside(), *outsideRooms + 8) << "nothing outside the rooms piles up";
      break;
    }
  }
  EXPECT_EQ(bot.failure, "");
  EXPECT_EQ(deaths, 0);
  EXPECT_GE(switches, kRooms) << "the walk came to a halt after " << switches << " rooms";
  EXPECT_EQ(entries, exits) << "every exit led to an entry";
  EXPECT_LE(longestWait, 2u) << "frames from an exit to its entry: the cache always had the next room";
  EXPECT_LE(mostAwake, 2u) << "the active room and the one being left; all others sleep";
  // Rooms far behind are released and only remembered, so the map counts both.
  const std::size_t created = s.manager->GetRoomCount();
  EXPECT_GT(created, 20u) << "the walk explored";
  EXPECT_EQ(s.Caching()->GetStartedLoads(), static_cast<int>([&] {
              std::set<std::string> paths;
              for (const LevelSegment* room : s.manager->GetAllSegments()) paths.insert(room->GetRoomName());
              for (const auto& [at, memo] : s.manager->GetReleasedRooms()) paths.insert(memo.templateName);
              for (const auto& e : s.Caching()->GetCachedSegments())
                paths.insert(LevelManagerLevelCaching::TemplateNameOf(e.levelPath));
              return paths.size() - 1;  // the start room was loaded at once, not by the cache
            }()))
      << "each template loaded once, whatever the number of choices";
  RecordProperty("rooms_created", static_cast<int>(created));
}

}  // namespace
