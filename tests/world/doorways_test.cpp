// Doorways and keys: door cells grouped into doorways with their direction, centre and revive spot;
// opening and closing (once, parts staggered, the ledge's sparkle); the head at a door cell (death
// when closed, one use per passage when open); the entry lane; fading; the key collection and the
// key pickup's core.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "content/Catalogue.hpp"
#include "content/LevelContent.hpp"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerArea.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "run/DoorKey.hpp"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"
#include "world/Doorway.hpp"
#include "world/DoorwayElement.hpp"
#include "world/GroundElement.hpp"
#include "world/KeyCollection.hpp"
#include "world/LevelSegment.hpp"
#include "world/ReviveGroundIndicator.hpp"

using namespace plat;

namespace {

// Door cells made by hand under a room's element container, and a head like the game's.
class DoorCells : public ::testing::Test {
 protected:
  // The head's trigger and mover live on one object, parked at (-20, -20), so no cell or key is
  // touched until a test moves it. Tests that derive from this fixture must run this first, since
  // it creates the engine services, the room and the container they build on.
  void SetUp() override {
    Physics::Install(engine);
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
    room = engine.CreateObject("Room");
    container = engine.CreateObject("Elements", room.get());
    ObjectRef h = engine.CreateObject("Snake");
    h->SetTag("Player");
    h->transform().SetPosition({-20, -20, 0});
    h->AddComponent<TriggerArea>(TriggerArea::Circle{0.3f});
    h->AddComponent<SnakeStats>();
    mover = &h->AddComponent<SnakeMover>();
    head = h;
    // Deaths are recorded by the element that caused them, so a test can check which cell killed
    // as well as how often.
    mover->OnDie.Subscribe(Owner::Process(), ListenerKey("die"), [this](HitableElement* e) { deaths.push_back(e); });
    engine.Step();
  }

  // The grid coordinates and the local position come from the same pair, so the grouping and the
  // world positions checked later cannot disagree. The returned reference is valid only while the
  // cell's object lives in the engine.
  DoorwayElement& Cell(int x, int y, int parts = 1, bool withLedge = false) {
    ObjectRef o = engine.CreateObject("Door", container.get());
    o->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    o->AddComponent<TriggerArea>(TriggerArea::Box{{0.8f, 0.8f}}).SetStatic(true);
    o->AddComponent<SpriteRenderer>();
    DoorwayElement& e = o->AddComponent<DoorwayElement>();
    e.xPos = x;
    e.yPos = y;
    for (int i = 0; i < parts; ++i) {
      ObjectRef p = engine.CreateObject("DoorPart", o.get());
      p->AddComponent<SpriteRenderer>();
      e.doorParts.emplace_back(&p->AddComponent<DoorPart>());
    }
    if (withLedge) {
      ObjectRef l = engine.CreateObject("Ledge", o.get());
      l->AddComponent<SpriteRenderer>();
      ObjectRef sparkle = engine.CreateObject("Sparkle", l.get());
      ParticleSystem& p = sparkle->AddComponent<ParticleSystem>();
      // Left playing from the start, the sparkle would make the later check that opening starts it
      // pass for nothing.
      p.playOnAwake = false;
      p.rateOverTime = 20;
      p.startLifetime = {2};
      Ledge& ledge = l->AddComponent<Ledge>();  // after its references: its creation step reads them
      ledge.particleSystem = Ref<ParticleSystem>(&p);
      ledge.doorElement = Ref<DoorwayElement>(&e);
      e.ledge = Ref<Ledge>(&ledge);
      // Called by hand once both references are filled in; moved above them, the step would read
      // empty ones.
      ledge.OnCreate();
    }
    return e;
  }

  // The caller must keep the returned pointer: the cells hold their doorway only weakly, through a
  // handle they have to lock. A wrong count is reported without stopping the test, and an empty
  // result gives null, which callers can assert on.
  std::shared_ptr<Doorway> Door(std::vector<DoorwayElement*> cells) {
    auto doorways = Doorway::GetConnectedElements(cells);
    EXPECT_EQ(doorways.size(), 1u);
    return doorways.empty() ? nullptr : doorways.front();
  }

  // The head steps 30 % into the cell from beside it, then goes well away again.
  void Touch(const DoorwayElement& cell, Vec2 from) {
    const Vec3 c = cell.transform().position();
    // For a cell at (-5, 0) touched from {1, 0}, the head lands at (-4.4, 0); with its radius of
    // 0.3 it reaches x = -4.7, inside the cell. A from of {0, 0} puts it on the cell's centre.
    head->transform().SetPosition({c.x + 0.6f * from.x, c.y + 0.6f * from.y, 0});
    engine.Step();
  }
  void Away() {
    head->transform().SetPosition({-20, -20, 0});
    engine.Step();
  }
  // Counts frames at 64 a second and rounds up, so the run is never shorter than asked: 0.5 s is
  // 32 steps.
  void RunFor(float seconds) {
    for (int i = 0; i < static_cast<int>(std::ceil(seconds * 64)); ++i) engine.Step();
  }

  // Declared before the handles so that it is destroyed after them, members being destroyed in
  // reverse order.
  Engine engine;
  ObjectRef room, container, head;
  SnakeMover* mover = nullptr;
  std::vector<HitableElement*> deaths;
};

// Each case builds its own cells, groups them and checks order, back reference, direction, centre
// and revive spot. The cases at local coordinate 0 pin down which side wins when the position
// alone does not say.
TEST_F(DoorCells, GroupingWalksFromTheFirstCellAndGivesEachDoorwayItsDirectionCentreAndReviveSpot) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> cells;  // in registration (parse) order
    Direction direction;
    // The expected centre is the position of the cell at index size / 2, not an average: for (2,
    // 0) and (3, 0) it is index 1, so (3, 0) and not (2.5, 0).
    Vec3 centre;
  } cases[] = {
      {"left edge, listed upwards", {{-5, -1}, {-5, 0}, {-5, 1}}, Direction::LEFT, {-5, 0, 0}},
      {"right edge", {{5, -1}, {5, 0}, {5, 1}}, Direction::RIGHT, {5, 0, 0}},
      {"top edge", {{-1, 6}, {0, 6}, {1, 6}}, Direction::UP, {0, 6, 0}},
      {"bottom edge", {{-1, -5}, {0, -5}, {1, -5}}, Direction::DOWN, {0, -5, 0}},
      {"horizontal at local y 0 counts as down", {{2, 0}, {3, 0}}, Direction::DOWN, {3, 0, 0}},
      {"vertical at local x 0 counts as right", {{0, 2}, {0, 3}}, Direction::RIGHT, {0, 3, 0}},
      {"one cell: its centre is that cell", {{-5, 3}}, Direction::UP, {-5, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DoorwayElement*> cells;
    for (auto [x, y] : c.cells) cells.push_back(&Cell(x, y));
    std::shared_ptr<Doorway> d = Door(cells);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->GetDoorwayElements().size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(d->GetDoorwayElements()[i].get(), cells[i]) << "ordered from the end the walk started at";
      EXPECT_EQ(cells[i]->doorway.lock(), d);
    }
    EXPECT_EQ(d->GetDirection(), c.direction);
    EXPECT_EQ(d->GetOppositeDirection(), Opposite(c.direction));
    EXPECT_EQ(d->GetDoorCenter(), c.centre);
    const Vec2 out = VectorOf(c.direction);
    // The spot lies two cells against the outward direction. For the left edge, out is (-1, 0), so
    // the centre (-5, 0) gives (-3, 0).
    EXPECT_EQ(d->GetRevivePosition().worldPosition, (c.centre + Vec3{-2 * out.x, -2 * out.y, 0}))
        << "two cells into the room";
    for (DoorwayElement* e : cells) engine.Destroy(&e->object());
  }
  EXPECT_EQ(Doorway().GetDirection(), Direction::NONE) << "no cells, no direction";
}

TEST_F(DoorCells, GroupingSplitsCellsThatDoNotTouchAndFollowsTheFirstNeighbourUpRightDownLeft) {
  // Two doorways, and an L of three cells met at its corner: up comes before right.
  DoorwayElement& a = Cell(-5, -1);
  DoorwayElement& b = Cell(-5, 0);
  DoorwayElement& far = Cell(5, 0);
  // The first two cells are vertical neighbours and form one doorway; the third is ten columns
  // away, so it begins a second one.
  auto doorways = Doorway::GetConnectedElements({&a, &b, &far});
  ASSERT_EQ(doorways.size(), 2u);
  EXPECT_EQ(doorways[0]->GetDoorwayElements().size(), 2u);
  EXPECT_EQ(doorways[1]->GetDoorwayElements().front().get(), &far);

  DoorwayElement& corner = Cell(0, 3);
  DoorwayElement& up = Cell(0, 4);
  DoorwayElement& right = Cell(1, 3);
  // The right cell is listed before the upper one on purpose: the result shows that the fixed
  // order of directions decides, not the order of the list. The right cell's only neighbour, the
  // corner, is already taken, so it ends up alone.
  auto walked = Doorway::GetConnectedElements({&corner, &right, &up});
  ASSERT_EQ(walked.size(), 2u) << "the walk goes up and stops; the right cell starts its own";
  EXPECT_EQ(walked[0]->GetDoorwayElements().back().get(), &up);
  EXPECT_EQ(walked[1]->GetDoorwayElements().front().get(), &right);
}

// Covers the animated opening, asked for with false, and the immediate closing, asked for with
// true. Only the middle cell has three parts and a ledge, so the timing is read from it alone.
TEST_F(DoorCells, OpeningAndClosingHappenOnceAndThePartsSlideOneAfterAnother) {
  DoorwayElement& e = Cell(-5, 0, 3, true);
  std::shared_ptr<Doorway> d = Door({&Cell(-5, -1), &e, &Cell(-5, 1)});
  int opened = 0;
  d->OnOpened.Subscribe(Owner::Process(), ListenerKey("o"), [&](Doorway*) { ++opened; });
  std::vector<Vec3> rest;
  for (auto& p : e.doorParts) rest.push_back(p->transform().localPosition());

  // The rest positions had to be copied before this call, as both the slide and the return on
  // closing are measured against them.
  d->Open(false);
  d->Open(false);
  EXPECT_EQ(opened, 1) << "opening an open doorway raises nothing";
  EXPECT_TRUE(e.IsOpen());
  ParticleSystem* sparkle = e.ledge->particleSystem.get();
  EXPECT_TRUE(sparkle->isPlaying());
  EXPECT_GT(sparkle->particleCount(), 0) << "run ahead: it looks settled at once";

  // Part i waits i x 0.1 s, then slides by (0, 0.5, 0) over 0.2 s and turns transparent.
  std::vector<double> doneAt(3, -1);
  // Forty frames are 0.625 s, enough for the last part, which waits 0.2 s and slides 0.2 s. Each
  // part's time is taken at the first frame where its alpha is exactly 0.
  for (int f = 0; f < 40; ++f) {
    engine.Step();
    for (std::size_t i = 0; i < 3; ++i)
      if (doneAt[i] < 0 && e.doorParts[i]->spriteRenderer()->color().a == 0) doneAt[i] = engine.time().gameTime;
  }
  // The first part does not wait, so its finish less the 0.2 s slide gives the start. Its own
  // check below therefore holds by construction; the other two, expected at 0.3 s and 0.4 s, test
  // the stagger. The tolerance is one and a half frames.
  const double start = doneAt[0] - 0.2;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(doneAt[i] - start, 0.2 + 0.1 * static_cast<double>(i), 1.5 / 64) << "part " << i;
    EXPECT_EQ(e.doorParts[i]->transform().localPosition(), (rest[i] + Vec3{0, 0.5f, 0}));
  }

  // No frame is run between closing and the checks, so the parts must be back in place and opaque
  // at once.
  d->Close(true);
  d->Close(true);
  EXPECT_FALSE(d->IsOpen());
  EXPECT_FALSE(sparkle->isPlaying());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(e.doorParts[i]->transform().localPosition(), rest[i]);
    EXPECT_EQ(e.doorParts[i]->spriteRenderer()->color().a, 1);
  }
  EXPECT_EQ(opened, 1) << "closing raises nothing";
}

TEST_F(DoorCells, AClosedCellKillsAndAnOpenOneIsUsedOncePerPassage) {
  DoorwayElement& lane = Cell(-5, 0);
  std::shared_ptr<Doorway> d = Door({&Cell(-5, -1), &lane, &Cell(-5, 1)});
  int used = 0;
  d->OnUsed.Subscribe(Owner::Process(), ListenerKey("u"), [&](Doorway*) { ++used; });

  Touch(lane, {1, 0});
  ASSERT_EQ(deaths.size(), 1u) << "a closed door kills like a wall";
  EXPECT_EQ(deaths[0], &lane);
  // The head leaves before it is revived and its trigger switched on again; otherwise it would
  // come back to life inside the closed cell.
  Away();
  mover->SetAsAlive();
  head->GetComponent<TriggerArea>()->SetEnabled(true);  // a dead head touches nothing

  d->Open(true);
  Touch(lane, {1, 0});
  EXPECT_EQ(used, 1);
  EXPECT_EQ(mover->GetDoorwayThatIsBeeingUsed(), d.get());
  EXPECT_EQ(d->GetExitElementIndex(), 1);
  // The hits are reported directly, without physics, to cover both a different cell and the same
  // one while the head is still in the door.
  d->GetDoorwayElements()[2]->CharacterHit(*mover);  // another cell reported while still passing
  lane.CharacterHit(*mover);
  EXPECT_EQ(used, 1) << "one use per passage";
  // Stepping with the head outside ends the passage; without it the next touch would still belong
  // to the first use.
  Away();
  Touch(lane, {1, 0});
  EXPECT_EQ(used, 2) << "a new passage once the head has left the door";
  EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(DoorCells, EnteringUsesTheLaneOfTheExitClampedAndComingInIsNoUse) {
  std::shared_ptr<Doorway> wide = Door({&Cell(-5, -1), &Cell(-5, 0), &Cell(-5, 1)});
  std::shared_ptr<Doorway> narrow = Door({&Cell(5, 0), &Cell(5, 1)});
  int used = 0;
  narrow->OnUsed.Subscribe(Owner::Process(), ListenerKey("u"), [&](Doorway*) { ++used; });
  struct Case {
    // The doorway has two lanes, so valid indices are 0 and 1: an exit lane of 2 from a wider door
    // becomes 1, and -1 becomes 0.
    int index, expected;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {-1, 0}};
  for (const Case& c : cases) {
    narrow->SetEnterElementIndex(c.index);
    EXPECT_EQ(narrow->GetEnterElement(), narrow->GetDoorwayElements()[static_cast<std::size_t>(c.expected)].get())
        << "lane " << c.index;
  }
  narrow->Open(true);
  // This call is what marks the following touch as an arrival. In the test before, touching an
  // open door without it counted as a use. It also moves the head's revive spot to this doorway.
  narrow->EnteredDoor();
  EXPECT_EQ(mover->GetRevivePosition().worldPosition, narrow->GetRevivePosition().worldPosition);
  // The last case above left the index at -1, so the lane touched here is the first cell, (5, 0).
  Touch(*narrow->GetEnterElement(), {0, 0});
  EXPECT_EQ(used, 0) << "coming in through it is not a use";
  EXPECT_EQ(mover->GetDoorwayThatIsBeeingUsed(), nullptr);
  (void)wide;
}

// The cell is driven directly, with no doorway around it. Fading in must bring back the state the
// door was in, so an open door's parts stay transparent instead of becoming visible again.
TEST_F(DoorCells, AfterAHideAndShowAClosedDoorLooksClosedAndAnOpenOneOpen) {
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "open" : "closed");
    DoorwayElement& e = Cell(-5, 0, 2, true);
    if (open) e.Open(true);
    e.FadeOut();
    RunFor(0.5f);
    for (auto& p : e.doorParts) EXPECT_EQ(p->spriteRenderer()->color().a, 0);
    e.FadeIn();
    RunFor(0.5f);
    for (auto& p : e.doorParts) EXPECT_EQ(p->spriteRenderer()->color().a, open ? 0 : 1);
    EXPECT_EQ(e.ledge->particleSystem->isPlaying(), open);
    // The next round builds its cell at the same position, so this one is removed first.
    engine.Destroy(&e.object());
  }
}

// Keys: a room of its own with keys under its element container.
class Keys : public DoorCells {
 protected:
  // The base set-up comes first because it creates the room that the segment is added to.
  void SetUp() override {
    DoorCells::SetUp();
    content::RegisterCatalogue(engine);
    segment = &room->AddComponent<LevelSegment>();
  }
  // The parent has to be given at creation, because the key looks for its room while its component
  // is being added. The floor marker is made as a child of the key and handed to it afterwards.
  DoorKey& Key(Object& parent, Vec2 at) {
    ObjectRef o = engine.CreateObject("Key", &parent);
    o->SetTag("Key");
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<TriggerArea>(TriggerArea::Circle{0.3f}).SetStatic(true);
    ObjectRef ground = engine.CreateObject("Ground", o.get());
    DoorKey& key = o->AddComponent<DoorKey>();
    key._groundElement = Ref<GroundElement>(&ground->AddComponent<GroundElement>());
    return key;
  }
  void TouchAt(Vec2 at) {
    // Both circles have a radius of 0.3, which adds up to the offset of 0.6, so the head meets the
    // key at the rim and not at its centre.
    head->transform().SetPosition({at.x - 0.6f, at.y, 0});
    engine.Step();
    Away();
  }
  LevelSegment* segment = nullptr;
};

// Keys are taken both by touch and by direct call, and the count is followed from 3 down to 0. The
// event for the whole room may come only with the step from 1 to 0.
TEST_F(Keys, TheLastKeyCollectedOpensTheRoomOnceAndAKeyCountsOnce) {
  // One key directly under the container, one a node deeper (as a spawner places it).
  ObjectRef spawner = engine.CreateObject("Spawner", container.get());
  const Ref<DoorKey> a(&Key(*container, {1, 1}));  // a handle: the key's memory goes with it
  DoorKey& b = Key(*spawner, {3, 1});
  DoorKey& c = Key(*container, {5, 1});
  KeyCollection& keys = segment->GetKeyCollection();
  ASSERT_EQ(keys.GetNumberOfAvailableKeys(), 3) << "every key of the room counts, wherever it lies below it";
  int all = 0, grown = 0;
  keys.OnAllKeysCollected.Subscribe(Owner::Process(), ListenerKey("all"), [&] { ++all; });
  mover->OnGrow.Subscribe(Owner::Process(), ListenerKey("g"), [&](int n) { grown += n; });

  TouchAt({1, 1});
  EXPECT_EQ(grown, 1);
  EXPECT_EQ(keys.GetNumberOfAvailableKeys(), 2);
  EXPECT_FALSE(static_cast<bool>(a)) << "a collected key goes";
  b.Collect(mover);
  b.Collect(mover);  // collected twice in one frame: counts once
  keys.OnKeyCollected(&b);
  // One for the touched key and one for this key; the second collect and the repeated report add
  // nothing.
  EXPECT_EQ(grown, 2);
  EXPECT_EQ(keys.GetNumberOfAvailableKeys(), 1);
  EXPECT_EQ(all, 0);
  TouchAt({5, 1});
  EXPECT_EQ(all, 1);
  EXPECT_TRUE(keys.AreAllKeysCollected());
  keys.OnKeyCollected(&c);
  EXPECT_EQ(all, 1) << "raised on the change only";
  EXPECT_EQ(keys.GetRandomAvailableKey(), nullptr);
}

TEST_F(Keys, TheFloorMarkerFadesWhereTheKeyLayAndThenGoes) {
  DoorKey& key = Key(*container, {1, 1});
  // Copied out before the touch, since the key holding this reference is gone afterwards.
  Ref<GroundElement> marker = key._groundElement;
  TouchAt({1, 1});
  ASSERT_TRUE(marker) << "it outlives the key";
  // The marker began as the key's child. Being moved to the key's own parent is what keeps it from
  // being destroyed along with the key.
  EXPECT_EQ(marker->object().parent(), container.get());
  RunFor(GroundElement::kTime + 0.1f);
  EXPECT_FALSE(marker);
}

TEST_F(Keys, AKeyOutsideAnyRoomSaysSoAndOpensNothing) {
  // The capture must exist before the key does: the message is expected as soon as the key has
  // been made, with no frame in between.
  LogCapture log;
  ObjectRef loose = engine.CreateObject("Loose");
  DoorKey& key = Key(*loose, {0, 9});
  EXPECT_TRUE(log.Contains("The key 'Key' lies in no room: it opens nothing"));
  key.Collect(mover);  // still a pickup: the snake grows, nothing breaks
  EXPECT_EQ(segment->GetKeyCollection().GetNumberOfAvailableKeys(), 0);
}

}  // namespace
