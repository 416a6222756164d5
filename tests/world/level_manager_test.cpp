// Walking the rooms in a headless game scene: leaving the start room through each side enters the
// right neighbour in the order of a room switch, coming back reuses the room, the cache stays two
// choices ahead and loads a template once, failures never freeze or crash, quick switches leave one
// room at a time, the camera glides and shakes, and the trace, the dump and the F3 key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LevelFixture.hpp"
#include "frame/Dump.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Blueprint.h"
#include "platform/tween/Tweens.h"
#include "world/CameraTarget.hpp"
#include "world/Doorway.hpp"
#include "world/LevelRandomizer.hpp"
#include "world/LevelStats.hpp"
#include "world/RegularRoomData.hpp"
#include "world/RoomCatalogue.hpp"

using namespace plat;
using level_fixture::LevelScene;
using level_fixture::TraceFile;

namespace {

// Cells count from the room's centre, from -5 to 5, which gives 2 * 5 + 1 = 11 a side. An edge
// cell therefore has xPos or yPos equal to plus or minus kSide.
constexpr int kSide = 5;  // the shipped rooms are 11 x 11

// Finds the element by pointer identity in the doorway's own list and returns its lane, or -1 if
// it belongs to another doorway. Lanes of two doorways can be compared only because both lists run
// the same way along their edge.
int IndexOf(const Doorway& d, const DoorwayElement* e) {
  const auto& cells = d.GetDoorwayElements();
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (cells[i].get() == e) return static_cast<int>(i);
  return -1;
}

// Runs the scene until the switch into `mapPos` is over: the room is active and the camera has let
// the room before go.
bool RunUntilSettledIn(LevelScene& s, Cell mapPos, int maxFrames) {
  // The active room changes before the camera gets there, so checking mapPos alone would stop too
  // early. The room to leave must be cleared and the camera at rest as well. Before the first room
  // is placed, Active() is null and the run goes on.
  return s.RunUntil(
      [&] {
        const LevelSegment* a = s.Active();
        return a && a->mapPos == mapPos && !s.manager->GetSegmentToLeave() && !s.Camera()->IsMoving();
      },
      maxFrames);
}

TEST(LeavingTheStartRoom, EachSideLeadsIntoTheNeighbourThereInTheOrderOfARoomSwitch) {
  // Each side gets a scene and a trace of its own, so no room, event or camera position carries
  // over from the side before.
  for (const Direction side : {Direction::LEFT, Direction::RIGHT, Direction::UP, Direction::DOWN}) {
    SCOPED_TRACE(DirectionName(side));
    const Vec2 d = VectorOf(side);
    // The trace is made before the scene and, as locals die in reverse order, outlives it, so
    // events from the scene's construction onwards fall within it.
    TraceFile trace;
    LevelScene s("10 key " + std::string(DirectionName(side)) + "\n");
    ASSERT_TRUE(RunUntilSettledIn(s, {0, 0}, 200)) << "the start room is placed and the camera arrives";
    LevelSegment* start = s.Active();
    ASSERT_TRUE(start->AreAllDoorsOpened()) << "a start room opens its doorways";
    const std::shared_ptr<Doorway> exit = start->GetDoorFromDirection(side);
    ASSERT_TRUE(exit);

    ASSERT_TRUE(RunUntilSettledIn(s, StepOf(side), 600)) << "the snake walks out and the camera follows";
    LevelSegment* room = s.Active();
    EXPECT_NE(room, start);
    // One map step is 40 world units: leaving to the RIGHT gives (40, 0, 0), leaving UP gives (0,
    // 40, 0).
    EXPECT_EQ(room->transform().position(), (Vec3{d.x * 40, d.y * 40, 0})) << "map position x 40";
    EXPECT_EQ(s.manager->GetInstantiatedSegment({0, 0}), start) << "rooms stay on the map";
    EXPECT_FALSE(start->object().activeInHierarchy()) << "the room left sleeps once the camera has arrived";

    const std::shared_ptr<Doorway> entry = room->GetDoorFromDirection(Opposite(side));
    ASSERT_TRUE(entry) << "the facing doorway";
    ASSERT_TRUE(entry->GetEnterElement());
    EXPECT_TRUE(entry->IsOpen());
    EXPECT_EQ(IndexOf(*entry, entry->GetEnterElement()), IndexOf(*exit, exit->GetExitElement()))
        << "the snake comes in on the lane it went out on";
    const DoorwayElement* cell = entry->GetEnterElement();
    // Just one of d.x and d.y is non-zero, so their sum is the sign of the step. Leaving LEFT
    // gives -5 * -1 = 5, the right edge of the new room; leaving UP gives -5 * 1 = -5, its bottom
    // edge.
    EXPECT_EQ(d.x != 0 ? cell->xPos : cell->yPos, -kSide * static_cast<int>(d.x + d.y)) << "on the facing edge";
    // The head stood on the enter cell; it has walked on since, straight into the room.
    const std::vector<nlohmann::json> lines = trace.Lines();
    // Entering the start room is traced under the same event name with "first" true, so that one
    // is filtered out to find the entry through the doorway.
    auto entered = std::find_if(lines.begin(), lines.end(),
                                [](const auto& l) { return l["event"] == "OnEnterViaDoorway" && l["first"] == false; });
    ASSERT_NE(entered, lines.end());
    // The search begins at the entry just found; from the start of the trace it would find a move
    // made in the start room.
    auto firstMove = std::find_if(entered, lines.end(), [](const auto& l) { return l["event"] == "OnNewMoveStarted"; });
    ASSERT_NE(firstMove, lines.end());
    const Vec3 c = cell->transform().position();
    EXPECT_EQ((*firstMove)["from"], Trace::Cell(static_cast<int>(c.x), static_cast<int>(c.y)))
        << "the first move in the new room starts on the enter cell";
    // The door centre is a world position and d points the way the snake travels. Going RIGHT, the
    // entry edge lies at x = 40 - 5 = 35, so the revive position is at x = 37.
    EXPECT_EQ(s.mover->GetRevivePosition().worldPosition, (entry->GetDoorCenter() + Vec3{2 * d.x, 2 * d.y, 0}))
        << "a revive now puts the head two cells inside the entry";

    const std::string from = "0,0", to = StepOf(side).Key();
    std::vector<std::string> events =
        trace.Events({"OnExitDoorway", "OnFirstVisit", "OnEnter", "OnCreatedLevel", "OnSwitchedLevel",
                      "OnEnterViaDoorway", "OnCameraMoveDone", "OnLeave"});
    // Placing the start room traces several of these events too, so the comparison begins at the
    // first exit. It then runs to the end of the trace, so an extra or repeated event after the
    // switch fails the test as well as a wrong order.
    auto at = std::find(events.begin(), events.end(), "OnExitDoorway");
    ASSERT_NE(at, events.end());
    EXPECT_EQ(std::vector<std::string>(at, events.end()),
              (std::vector<std::string>{"OnExitDoorway", "OnFirstVisit " + to, "OnEnter " + to, "OnCreatedLevel " + to,
                                        "OnSwitchedLevel " + to, "OnEnterViaDoorway", "OnCameraMoveDone",
                                        "OnLeave " + from}));
  }
}

// After entering through `entry`, turns toward the neighbouring cell of the same doorway and back out
// through it (the first move after an entry always goes straight on).
void QueueUTurn(SnakeMover& mover, const Doorway& entry) {
  const auto& cells = entry.GetDoorwayElements();
  const int at = IndexOf(entry, entry.GetEnterElement());
  // Takes the next lane, or the one before when the snake is on the last: with three cells, lane 0
  // goes to 1, 1 to 2, and 2 back to 1. The doorway needs at least two cells for this.
  const DoorwayElement* next =
      cells[static_cast<std::size_t>(at + 1 < static_cast<int>(cells.size()) ? at + 1 : at - 1)].get();
  const DoorwayElement* here = entry.GetEnterElement();
  // The difference of the two neighbouring cells is one step along the edge, for example (0, 1),
  // which is UP.
  const Direction side = DirectionOf(Cell{next->xPos, next->yPos} - Cell{here->xPos, here->yPos});
  // The order of the two inputs matters: first sideways onto the neighbouring lane, then towards
  // the side the doorway is on, which leads out of the room.
  mover.ProcessInput(InputEvent(side, GenericControlScheme::InputType::MOVE));
  mover.ProcessInput(InputEvent(entry.GetDirection(), GenericControlScheme::InputType::MOVE));
}

TEST(Returning, GoingBackThroughTheDoorwayReusesTheRoomWithoutAFirstVisit) {
  TraceFile trace;
  LevelScene s("10 key LEFT\n");
  ASSERT_TRUE(RunUntilSettledIn(s, {0, 0}, 200));
  LevelSegment* start = s.Active();
  // Waits only for the room to change, not for the camera to settle. The turn has to be queued
  // while the head is still at the doorway; after a full settle it would have walked on into the
  // room.
  ASSERT_TRUE(s.RunUntil([&] { return s.Active() != start; }, 600));
  LevelSegment* left = s.Active();
  QueueUTurn(*s.mover, *left->GetDoorFromDirection(Direction::RIGHT));
  ASSERT_TRUE(s.RunUntil([&] { return s.Active() == start; }, 300)) << "back in the start room";
  // The start room is active again before the camera is back. Settling is needed before the checks
  // below, because the left room goes to sleep only then.
  ASSERT_TRUE(RunUntilSettledIn(s, {0, 0}, 300));

  EXPECT_EQ(s.manager->GetInstantiatedSegment({-1, 0}), left);
  EXPECT_TRUE(start->object().activeInHierarchy());
  EXPECT_FALSE(left->object().activeInHierarchy());
  const std::vector<std::string> events =
      trace.Events({"OnCreatedLevel", "OnFirstVisit", "OnEnter", "OnSwitchedLevel"});
  EXPECT_EQ(std::count(events.begin(), events.end(), "OnCreatedLevel 0,0"), 1) << "no second creation";
  EXPECT_EQ(std::count(events.begin(), events.end(), "OnFirstVisit 0,0"), 1) << "no second first visit";
  EXPECT_EQ(std::count(events.begin(), events.end(), "OnEnter 0,0"), 2);
  EXPECT_EQ(events.back(), "OnSwitchedLevel 0,0");
  const std::shared_ptr<Doorway> entry = start->GetDoorFromDirection(Direction::LEFT);
  ASSERT_TRUE(entry && entry->GetEnterElement());
  // The snake left on lane 1 of three, QueueUTurn moved it to lane 1 + 1 = 2, and the lane is kept
  // through the doorway.
  EXPECT_EQ(IndexOf(*entry, entry->GetEnterElement()), 2) << "the lane next to the one the snake left by";
  EXPECT_FALSE(s.mover->IsDead());
}

TEST(RoomCache, StaysTwoChoicesAheadAndChoosesTheNextOnlyWhenOneIsTaken) {
  TraceFile trace;
  LevelScene s;
  s.RunFrames(4);
  // Reads the trace anew at each call, so the same lambda gives the count at that moment.
  auto chosen = [&] { return trace.Events({"RoomChosen"}).size(); };
  EXPECT_EQ(chosen(), 3u) << "the start room and two rooms ahead";
  ASSERT_EQ(s.Caching()->GetCachedSegments().size(), 2u);
  // The start room was chosen as well but is not among the cache's loads, hence two loads for
  // three choices.
  EXPECT_EQ(s.Caching()->GetStartedLoads(), 2) << "each choice loads its template once";
  s.RunFrames(60);
  EXPECT_EQ(chosen(), 3u) << "a full cache chooses nothing more";

  // This call takes the entry out of the cache rather than looking at it, and the refill is chosen
  // inside the same call: 3 + 1 = 4 choices with no frame run in between.
  EXPECT_TRUE(s.Caching()->GetCachedSegment());
  EXPECT_EQ(chosen(), 4u) << "taking one chooses the next at once";
  // A newly chosen room joins the cache only when its template has loaded, so the size is checked
  // after two more frames.
  s.RunFrames(2);
  EXPECT_EQ(s.Caching()->GetCachedSegments().size(), 2u);
}

// A catalogue made in the test: start rooms and following rooms by colour-map name ("" none).
std::vector<std::unique_ptr<RegularRoomData>> g_rooms;
// The list owns the room and the caller gets a plain pointer, which stays valid as the list grows
// because only the unique_ptrs move. The default mode makes the template name end in "_easy":
// "room01" leads to "rooms/regular/room01_easy".
RoomData* Room(const std::string& texture, std::vector<RoomData::LevelMode> modes = {RoomData::LevelMode{}}) {
  auto room = std::make_unique<RegularRoomData>();
  room->SetRoomTexture(texture);
  room->levelModes = std::move(modes);
  g_rooms.push_back(std::move(room));
  return g_rooms.back().get();
}

// Replaces both lists of the randomizer. The tests call it from the scene's setup callback, so
// that the first choice already draws from these rooms.
void UseRooms(LevelScene& s, std::vector<RoomData*> starts, std::vector<RoomData*> rooms) {
  s.manager->GetLevelRandimizer()->SetRooms(std::move(starts), std::move(rooms));
}

// The first draw among two (the start room's) is given; every other draw is a generator's own.
class FirstOfTwoIs final : public IRandomSource {
 public:
  explicit FirstOfTwoIs(int first) : first_(first) {}
  float NextValue() override { return real_.Value(); }
  int NextInt(int min, int max) override {
    // The range test comes first, so a draw over another range does not use up the given answer.
    // The first NextInt(0, 2) returns first_ and sets used_; a second one falls through to the
    // generator.
    if (min == 0 && max == 2 && !std::exchange(used_, true)) return first_;
    return real_.Range(min, max);
  }

 private:
  int first_;
  bool used_ = false;
  Random real_{11};
};

TEST(StartRoom, AMissingOneIsReplacedByAnotherAndWithoutAnyNoRoomIsPlaced) {
  struct Case {
    const char* what;
    std::vector<std::string> starts;
    bool placed;
    const char* error;
  } cases[] = {
      {"the first missing, another there", {"nosuchroom", "room00"}, true, "Asset was not found"},
      {"every start room missing", {"nosuchroom"}, false, "No start room could be loaded: no room is placed"},
      {"no start room at all", {}, false, "The room catalogue has no start room: no room is placed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    TraceFile trace;
    LevelScene s("", 7, [&](LevelScene& scene) {
      std::vector<RoomData*> starts;
      for (const std::string& t : c.starts) starts.push_back(Room(t));
      // The following room does exist, so only the start rooms can make a case fail.
      UseRooms(scene, starts, {Room("room01")});
      // The start room is drawn with the engine's generator: the first listed one.
      EngineRandom().SetSource(std::make_unique<FirstOfTwoIs>(0));
    });
    s.RunFrames(30);
    // The engine's generator is shared by the whole process. The source set for this case is taken
    // out again, or later scenes would draw from it.
    EngineRandom().SetSource(nullptr);
    EXPECT_EQ(s.Active() != nullptr, c.placed);
    if (s.Active()) {
      EXPECT_TRUE(s.Active()->GetRoomName().starts_with("rooms/regular/room00_easy"));
    }
    EXPECT_TRUE(log.Contains(c.error)) << c.error;
    EXPECT_EQ(trace.Events({"OnSwitchedLevel"}).size(), c.placed ? 1u : 0u);
  }
}

TEST(RoomCache, AStoredTemplateIsNeverLoadedAgainAndJoinsTheCacheInTheFrameItIsChosen) {
  TraceFile trace;
  // With one start room and one following room in the catalogue, each choice ahead has to be
  // room01, whatever the generator draws.
  LevelScene s("", 7, [](LevelScene& scene) { UseRooms(scene, {Room("room00")}, {Room("room01")}); });
  s.RunFrames(4);
  ASSERT_EQ(s.Caching()->GetCachedSegments().size(), 2u);
  EXPECT_EQ(s.Caching()->GetStartedLoads(), 1) << "one load; the second choice of the path found it stored";
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(s.Caching()->GetCachedSegment());
    EXPECT_EQ(s.Caching()->GetCachedSegments().size(), 2u) << "refilled in the same frame";
  }
  EXPECT_EQ(s.Caching()->GetStartedLoads(), 1);
  // The start room, the two rooms that fill the cache, and one refill for each of the five taken:
  // 8 choices against a single load.
  EXPECT_EQ(trace.Events({"RoomChosen"}).size(), 1u + 2 + 5) << "one choice per cache entry";
}

TEST(RoomCache, FailedLoadsAreSkippedAndAWaitingSnakeIsReportedOnce) {
  LogCapture log;
  TraceFile trace;
  LevelScene s("", 7, [](LevelScene& scene) { UseRooms(scene, {Room("room00")}, {Room("nosuchroom")}); });
  s.RunFrames(5);
  EXPECT_TRUE(log.Contains("Asset was not found"));
  ASSERT_TRUE(s.Active());
  // The snake leaves by the right doorway: no room can come, so it waits at the door.
  s.manager->OnUseDoorway(s.Active()->GetDoorFromDirection(Direction::RIGHT).get());
  // At 64 frames a second this is four seconds of waiting, long enough for a message repeated by
  // each retry or frame to show up in the count below.
  s.RunFrames(4 * 64);
  EXPECT_EQ(s.Active()->mapPos, (Cell{0, 0}));
  EXPECT_TRUE(s.manager->IsSwitching()) << "still waiting, as an authoring error";
  std::size_t waits = 0;
  for (const LogCapture::Line& l : log.lines())
    if (l.text.find("at a doorway: no room could be loaded (failed: regular/nosuchroom_easy") != std::string::npos)
      ++waits;
  EXPECT_EQ(waits, 1u) << "said once, naming what failed";
}

// A copy of a built room whose doorway on one edge is wall instead, under its own name.
std::string WriteRoomWithoutEdge(const std::filesystem::path& dir, int x) {
  auto bp = Blueprint::Load("rooms/regular/room01_easy");
  EXPECT_TRUE(bp);
  nlohmann::json doc = bp->document();
  // Only the component's type is changed; its fields, and so its cell, stay. A component without
  // an xPos reads as 0, which never matches an edge at plus or minus 5.
  for (auto& node : doc["nodes"])
    for (auto& c : node["components"])
      if (c["type"] == "DoorwayElement" && c["fields"].value("xPos", 0) == x) c["type"] = "WallElement";
  std::filesystem::create_directories(dir / "rooms" / "regular");
  // The path mirrors the shipped layout, so the name "noleft" resolves like any other room's. The
  // temporary stream closes at the end of the statement, so the file is complete before the name
  // is returned.
  std::ofstream(dir / "rooms" / "regular" / "noleft_easy.room") << doc.dump();
  return "noleft";
}

TEST(RoomCache, ACachedRoomWithoutAWayInOnTheFacingEdgeIsPassedOver) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("doorsnake-edges-" + std::to_string(::getpid()));
  const std::vector<std::string> saved = Blueprint::SearchPath();
  // The test's directory comes first and the usual ones follow, as room00 and the room01 being
  // copied must still be found there.
  std::vector<std::string> path{dir.string()};
  for (const std::string& p : saved) path.push_back(p);
  struct Case {
    Direction exit;
    // Leaving RIGHT means coming in by the LEFT edge, which is wall in the only following room, so
    // nothing can be placed. Leaving LEFT comes in by the RIGHT edge, which still has its doorway.
    bool placed;
  } cases[] = {{Direction::RIGHT, false}, {Direction::LEFT, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(DirectionName(c.exit));
    Blueprint::SetSearchPath(path);
    LogCapture log;
    LevelScene s("", 7, [&](LevelScene& scene) {
      UseRooms(scene, {Room("room00")}, {Room(WriteRoomWithoutEdge(dir, -kSide))});
    });
    s.RunFrames(5);
    ASSERT_TRUE(s.Active());
    s.manager->OnUseDoorway(s.Active()->GetDoorFromDirection(c.exit).get());
    s.RunFrames(10);
    EXPECT_EQ(s.Active()->mapPos, (c.placed ? StepOf(c.exit) : Cell{0, 0}));
    EXPECT_EQ(log.ContainsSubstring("has no doorway on its LEFT edge: the next room is taken instead"), !c.placed);
  }
  // The search path is static and outlasts the scene, so it is put back for the tests that follow.
  Blueprint::SetSearchPath(saved);
  std::filesystem::remove_all(dir);
}

TEST(NoWayIn, AnExitIntoAKnownRoomWithoutAFacingDoorwayKillsInsteadOfFreezing) {
  LogCapture log;
  LevelScene s;
  s.RunFrames(5);
  LevelSegment* start = s.Active();
  s.manager->OnUseDoorway(start->GetDoorFromDirection(Direction::RIGHT).get());
  s.RunFrames(2);
  LevelSegment* right = s.Active();
  ASSERT_NE(right, start);
  // The start room's right doorway becomes wall behind the snake (the open doorway it faces stays).
  ASSERT_TRUE(start->ConvertDoorToWall(*start->GetDoorFromDirection(Direction::RIGHT)));
  EXPECT_TRUE(right->GetDoorFromDirection(Direction::LEFT));
  s.manager->OnUseDoorway(right->GetDoorFromDirection(Direction::LEFT).get());
  // No frame is run after the call, so the death has to happen inside OnUseDoorway itself.
  EXPECT_TRUE(s.mover->IsDead()) << "it dies at the door";
  EXPECT_EQ(s.Active(), right);
  EXPECT_TRUE(log.ContainsSubstring("has no doorway facing the one left by (LEFT): the snake dies at the door"));
}

TEST(QuickSwitches, OnlyOneRoomWaitsToBeLeftAndOneMoveDoneFollowsTheLastMove) {
  TraceFile trace;
  LevelScene s;
  s.RunFrames(5);
  // The first glide has to be over before the listener below is added, or its end would be counted
  // as a move done too.
  ASSERT_TRUE(s.RunUntil([&] { return !s.Camera()->IsMoving(); }, 200));
  LevelSegment* a = s.Active();
  int moveDones = 0;
  s.Camera()->OnCameraMoveDone.Subscribe(Owner::Process(), ListenerKey("done"), [&] { ++moveDones; });

  // A -> B -> A within one camera move: A is not left, B waits.
  s.manager->OnUseDoorway(a->GetDoorFromDirection(Direction::RIGHT).get());
  // A glide lasts 0.7 s, about 45 frames. Three frames between switches keep all four of them
  // within moves that have not ended.
  s.RunFrames(3);
  LevelSegment* b = s.Active();
  s.manager->OnUseDoorway(b->GetDoorFromDirection(Direction::LEFT).get());
  EXPECT_EQ(s.Active(), a);
  // Going back takes A out of the waiting place and puts B there, so A stays awake.
  EXPECT_EQ(s.manager->GetSegmentToLeave(), b);
  EXPECT_TRUE(a->object().activeInHierarchy());

  // A -> B -> C within one camera move: A goes to sleep at once, B waits.
  s.RunFrames(3);
  s.manager->OnUseDoorway(a->GetDoorFromDirection(Direction::RIGHT).get());
  s.RunFrames(3);
  ASSERT_EQ(s.Active(), b);
  s.manager->OnUseDoorway(b->GetDoorFromDirection(Direction::UP).get());
  LevelSegment* c = s.Active();
  EXPECT_EQ(c->mapPos, (Cell{1, 1}));
  // There is one waiting place. B needs it now, and A is not the room being returned to, so A is
  // left without waiting for the camera.
  EXPECT_FALSE(a->object().activeInHierarchy()) << "left at once";
  EXPECT_EQ(s.manager->GetSegmentToLeave(), b);
  ASSERT_TRUE(s.RunUntil([&] { return !s.Camera()->IsMoving(); }, 200));
  s.RunFrames(2);
  // Four switches started four moves, and only the last one, to C, ran to its end.
  EXPECT_EQ(moveDones, 1) << "each move kills the one before without completing it";
  EXPECT_FALSE(b->object().activeInHierarchy());
  EXPECT_EQ(s.manager->GetSegmentToLeave(), nullptr);
  const std::vector<std::string> leaves = trace.Events({"OnLeave"});
  EXPECT_EQ(leaves, (std::vector<std::string>{"OnLeave 0,0", "OnLeave 1,0"})) << "each room left once";
  EXPECT_EQ(s.Camera()->transform().position(), (Vec3{40, 40 + c->bounds.extents.y - 5, 0}));
}

TEST(Camera, GlidesDownToTheStartRoomThenToEachRoomAndShakesAtDeath) {
  LevelScene s;
  EXPECT_EQ(s.Camera()->transform().position(), (Vec3{0, 40, 0})) << "raised before the first glide";
  // 0.3 * 64 is cut to 19 frames, plus 1 makes 20, so the camera should not have moved noticeably
  // yet.
  s.RunFrames(1 + static_cast<int>(0.3 * 64));  // the start room is placed in frame 2; the glide waits 0.3 s
  EXPECT_NEAR(s.Camera()->transform().position().y, 40, 0.05);
  s.RunFrames(64 + 4);
  const float startY = s.Active()->bounds.extents.y - 5;
  EXPECT_EQ(s.Camera()->transform().position(), (Vec3{0, startY, 0})) << "room y + extents.y - preferred height";

  // A room of vertical extent 10 at map position (1, 0).
  ObjectRef o = s.engine->CreateObject("Room");
  o->transform().SetPosition({40, 0, 0});
  // This segment is built by hand and is not on the manager's map; the camera needs only its
  // position and bounds, which are set here.
  LevelSegment& far = o->AddComponent<LevelSegment>();
  far.bounds.extents = {5, 10, 0};
  s.Camera()->MoveCameraToLevelSegment(&far, nullptr, nullptr);
  s.RunFrames(static_cast<int>(0.35 * 64));
  const float t = 0.35f / 0.7f;  // elapsed at the last evaluation, in 1/64-s frames
  // Halfway through, t = 0.5 gives 1 - 2^-5 = 0.969, so x is about 38.75, where a linear glide
  // would be at 20. The tolerance of 0.3 covers the rounding to 22 whole frames.
  const float expo = 1 - std::pow(2.0f, -10 * t);
  EXPECT_NEAR(s.Camera()->transform().position().x, 40 * expo, 0.3f) << "out-expo";
  // 22 + 24 = 46 frames are 0.72 s, just past the 0.7 s of the glide. The camera ends exactly at y
  // = 0 + 10 - 5 = 5.
  s.RunFrames(static_cast<int>(0.35 * 64) + 2);
  EXPECT_EQ(s.Camera()->transform().position(), (Vec3{40, 5, 0}));

  Object* camera = &Camera::Main()->object();
  EXPECT_EQ(camera->parent(), &s.Camera()->object()) << "the main camera rides on the target";
  // The shake moves the main camera relative to its parent, so the local position is what has to
  // change and then return to this value.
  const Vec3 rest = camera->transform().localPosition();
  s.mover->Die(nullptr);
  s.Step();
  s.Step();
  EXPECT_NE(camera->transform().localPosition(), rest) << "shaken";
  s.RunFrames(20);
  EXPECT_EQ(camera->transform().localPosition(), rest) << "and back at rest";
}

TEST(Dump, HoldsTheActiveRoomTheMapWithItsDoorwaysAndTheCache) {
  LevelScene s;
  s.RunFrames(5);
  const nlohmann::json dump = Dump::Collect();
  EXPECT_EQ(dump["room"], "0,0");
  const nlohmann::json& level = dump["level"];
  EXPECT_EQ(level["active"], "0,0");
  ASSERT_TRUE(level["rooms"].contains("0,0"));
  const nlohmann::json& start = level["rooms"]["0,0"];
  EXPECT_EQ(start["name"], s.Active()->GetRoomName());
  ASSERT_EQ(start["doorways"].size(), 4u);
  std::set<std::string> sides;
  for (const auto& d : start["doorways"]) {
    EXPECT_EQ(d["open"], true);
    EXPECT_EQ(d["cells"].size(), 3u);
    sides.insert(d["direction"]);
  }
  // Four doorways and four different names together mean one doorway on each side.
  EXPECT_EQ(sides, (std::set<std::string>{"LEFT", "RIGHT", "UP", "DOWN"}));
  EXPECT_EQ(level["cache"].size(), 2u);
}

TEST(DevelopmentKey, F3ReplacesTheRoomWithTheNextChosenOneAndPutsTheHeadOnItsFloor) {
  TraceFile trace;
  LevelScene s("20 key F3\n");
  s.RunFrames(10);
  LevelSegment* before = s.Active();
  ASSERT_TRUE(before);
  // Read before the key is pressed at frame 20, because the replacement takes this front entry out
  // of the cache.
  const std::string next = LevelManagerLevelCaching::TemplateNameOf(s.Caching()->GetCachedSegments().front().levelPath);
  s.RunFrames(15);
  LevelSegment* after = s.Active();
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->GetRoomName(), next) << "the next room of the cache";
  EXPECT_EQ(after->mapPos, (Cell{0, 0}));
  EXPECT_EQ(s.manager->GetInstantiatedSegment({0, 0}), after);
  // Looks up the new room's element under the head's world cell, which shows that the head stands
  // inside the room and not in a wall.
  const LevelElement* under = after->GetElementFromGlobalPosition(s.HeadCell());
  ASSERT_TRUE(under);
  const std::string kind = LevelSegment::ClassNameOf(*under);
  EXPECT_TRUE(kind == "Floor" || kind == "Keys") << kind;
  EXPECT_FALSE(s.mover->IsDead());
  // Both creations carry the key 0,0: the start room and the room that took its place on the map.
  EXPECT_EQ(trace.Events({"OnCreatedLevel"}), (std::vector<std::string>{"OnCreatedLevel 0,0", "OnCreatedLevel 0,0"}));
}

}  // namespace
