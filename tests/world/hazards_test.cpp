// What the room's elements do to the snake's head and how they look: walls and unstable walls kill
// (a crusher breaks the unstable ones and the slab around the hole is redrawn), wall faces throw their
// shadows, pressure plates follow what lies on them, the ring of lights, and the pull to the head.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Catalogue.hpp"
#include "content/RoomContent.hpp"
#include "frame/Trace.hpp"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerArea.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/SwatchColorFader.hpp"
#include "world/Floor.hpp"
#include "world/FloorCounter.hpp"
#include "world/FloorCounterLight.hpp"
#include "world/PressureElement.hpp"
#include "world/RoomGenerator.hpp"
#include "world/SuckToCharacter.hpp"
#include "world/TileMap.hpp"
#include "world/UnstableWallElement.hpp"
#include "world/WallElement.hpp"
#include "world/WallSide.hpp"

using namespace plat;

namespace {

// A head like the game's (tag "Player", circle 0.3) and a room container to put elements in.
class Hazards : public ::testing::Test {
 protected:
  // Far from every element of a test (and from the start room's doorways).
  static constexpr Vec3 kAway{-20, -20, 0};

  // Builds the head by hand, without the game's templates; tests that need those register the
  // catalogue themselves. The head is moved away before the first step, so nothing is touched
  // while its components start.
  void SetUp() override {
    Physics::Install(engine);
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
    room = engine.CreateObject("Elements");
    head = engine.CreateObject("Snake");
    head->SetTag("Player");
    head->transform().SetPosition(kAway);
    head->AddComponent<TriggerArea>(TriggerArea::Circle{0.3f});
    head->AddComponent<SnakeStats>();
    mover = &head->AddComponent<SnakeMover>();
    // Each death appends the element that caused it, so the size of the list counts the deaths and
    // its entries name the killers.
    mover->OnDie.Subscribe(Owner::Process(), ListenerKey("die"), [this](HitableElement* e) { deaths.push_back(e); });
    engine.Step();
  }

  // Makes one cell of type T under the room container, at the same place in world and cell
  // coordinates. The box is 0.8 wide, so it ends 0.4 from the centre and leaves a gap of 0.2 to
  // the next cell. Sprite references, tile data and debris are not set; a test that needs them
  // fills them in.
  template <class T>
  T& Element(int x, int y) {
    ObjectRef o = engine.CreateObject("Cell", room.get());
    o->transform().SetPosition({static_cast<float>(x), static_cast<float>(y), 0});
    o->AddComponent<TriggerArea>(TriggerArea::Box{{0.8f, 0.8f}}).SetStatic(true);
    o->AddComponent<SpriteRenderer>();
    T& e = o->AddComponent<T>();
    e.xPos = x;
    e.yPos = y;
    return e;
  }

  // The head 30 % into a move toward the cell (x, y) from the left (or from below), then well away again.
  void TouchFromLeft(int x, int y) { Touch(static_cast<float>(x) - 0.6f, static_cast<float>(y)); }
  // For walls that stand in a row. At (0, -0.6) the head spans x -0.3 to 0.3 and stays clear of
  // neighbours whose boxes begin at 0.6 on either side; coming from the left it would run into the
  // left neighbour first.
  void TouchFromBelow(int x, int y) { Touch(static_cast<float>(x), static_cast<float>(y) - 0.6f); }
  // One step with the head in place lets the contact be noticed, and a second with it far away
  // ends the contact, so the next touch counts as a new one. For a wall at x 0 the head at -0.6
  // reaches to -0.3, which is 0.1 past the box's side at -0.4.
  void Touch(float x, float y) {
    head->transform().SetPosition({x, y, 0});
    engine.Step();
    head->transform().SetPosition(kAway);
    engine.Step();
  }

  // Declared before the object references, so it is destroyed after them and they are released
  // while the engine still exists.
  Engine engine;
  ObjectRef room, head;
  SnakeMover* mover = nullptr;
  std::vector<HitableElement*> deaths;
};

TEST_F(Hazards, WallsKillTheHeadOnceAndOnlyUnstableWallsSpareACrusher) {
  struct Case {
    const char* what;
    bool unstable;
    bool crusher;
    bool dies;
  } cases[] = {
      {"wall", false, false, true},
      {"wall, crusher", false, true, true},
      {"unstable wall", true, false, true},
      {"unstable wall, crusher", true, true, false},
  };
  // Elements of earlier cases stay in the scene, so each case gets its own row, three cells
  // further up, out of the head's reach.
  int y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    y += 3;
    // The cases share one head. Life, trigger area, crusher and the list of deaths are all set
    // again, as an earlier case may have left the head dead.
    mover->SetAsAlive();
    head->GetComponent<TriggerArea>()->SetEnabled(true);  // a death switches the head's area off
    mover->SetCrusher(c.crusher);
    deaths.clear();
    // The casts give both branches the common base type, without which the conditional expression
    // would not compile.
    HitableElement& e = c.unstable ? static_cast<HitableElement&>(Element<UnstableWallElement>(0, y))
                                   : static_cast<HitableElement&>(Element<WallElement>(0, y));
    // A plain wall two cells on, for the second touch. The head then stands at x 1.4 and spans 1.1
    // to 1.7, clear of the first wall, which ends at 0.4.
    HitableElement& second = Element<WallElement>(2, y);
    TouchFromLeft(0, y);
    if (!c.dies) {
      EXPECT_TRUE(deaths.empty());
      EXPECT_FALSE(mover->IsDead());
      EXPECT_TRUE(e.hit) << "broken through";
      continue;
    }
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0], &e);
    EXPECT_TRUE(mover->IsDead());
    // With the area still off the second wall could not be touched at all, and the count would
    // stay at 1 for the wrong reason. Switched on, only the head's dead state can prevent another
    // death.
    head->GetComponent<TriggerArea>()->SetEnabled(true);
    TouchFromLeft(2, y);
    EXPECT_EQ(deaths.size(), 1u) << "a dead head does not die again on the next wall";
    (void)second;
  }
}

// The start room as the room builder made it: its walls are real walls with their faces and shadows,
// and the head dies on them.
TEST_F(Hazards, TheStartRoomsWallsCarryTheirFacesAndKill) {
  content::RegisterCatalogue(engine);
  Object* start = content::AddStartRoom();
  ASSERT_TRUE(start);
  auto* generator = start->GetComponent<RoomGenerator>();
  ASSERT_TRUE(generator);
  // Finds the element of a cell by its coordinates, skipping empty references, and gives null when
  // there is none. A dynamic_cast of null is null again, so the asserts below catch a missing
  // element as well as one of the wrong type.
  auto at = [&](int x, int y) -> LevelElement* {
    for (const Ref<LevelElement>& e : generator->GetLevelElements())
      if (e && e->xPos == x && e->yPos == y) return e.get();
    return nullptr;
  };
  engine.Step();
  auto* corner = dynamic_cast<WallElement*>(at(-5, -5));
  ASSERT_TRUE(corner) << "the bottom-left corner is a wall";
  auto* face = dynamic_cast<WallSide*>(corner->GetWallSide());
  ASSERT_TRUE(face) << "a bottom-row wall shows its face";
  const std::vector<SpriteRenderer*> shadows = face->GetSpriteRenderers();
  ASSERT_EQ(shadows.size(), 1u) << "only the open left side throws a shadow";
  EXPECT_EQ(shadows[0]->object().name(), "LeftShadow");
  EXPECT_EQ(shadows[0]->sortingOrder(), face->object().GetComponent<SpriteRenderer>()->sortingOrder() + 1);
  EXPECT_TRUE(dynamic_cast<Floor*>(at(0, 0))) << "the head starts on floor";

  auto* wall = dynamic_cast<WallElement*>(at(-5, -4));
  ASSERT_TRUE(wall);
  // Comes from inside the room: x -4.4 is 0.6 to the right of the wall at -5, the same distance
  // the other touches use.
  Touch(-4.4f, -4);
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0], wall);
}

TEST_F(Hazards, ACrusherBreaksAnUnstableWallOnceAndOthersStillDieOnTheRubble) {
  UnstableWallElement& wall = Element<UnstableWallElement>(0, 0);
  ObjectRef debris = engine.CreateObject("Debris", &wall.object());
  debris->SetActive(false);
  // The bare element has neither rubble nor a known renderer, so both are linked by hand; the
  // rubble starts inactive so that its appearance can be seen.
  wall._debris = debris;
  wall._spriteRenderer = Ref<SpriteRenderer>(wall.object().GetComponent<SpriteRenderer>());

  mover->SetCrusher(true);
  TouchFromLeft(0, 0);
  EXPECT_TRUE(deaths.empty());
  EXPECT_TRUE(wall.hit);
  EXPECT_FALSE(wall._spriteRenderer->enabled()) << "the wall's picture is gone";
  EXPECT_TRUE(debris->activeSelf()) << "its rubble shows";
  // A broken wall gives up its tile data, which is how it stops counting as part of the slab.
  EXPECT_EQ(wall.GetTileData(), nullptr);

  mover->SetCrusher(false);
  // The wall was hit before, yet a touch must still be noticed, so breaking it may hide the
  // picture but must not end its effect on the head.
  TouchFromLeft(0, 0);
  EXPECT_TRUE(debris->activeSelf());
  ASSERT_EQ(deaths.size(), 1u) << "a snake without the crusher dies even on a broken unstable wall";
  EXPECT_EQ(deaths[0], &wall);
}

// A row of three unstable walls with the game's tile map: breaking the middle one leaves the outer
// ones without their flag toward it, drawn with the sprites of their new patterns.
TEST_F(Hazards, BreakingTheMiddleOfThreeUnstableWallsRedrawsBothNeighbours) {
  content::RegisterCatalogue(engine);
  const TileMap* map = Assets::Load<TileMap>("tiles/UnstableMap");
  ASSERT_TRUE(map);
  UnstableWallElement* walls[3];
  // The third flag stands for a like tile on the left and the fourth for one on the right. The
  // wall at x -1 therefore has only the right flag, the middle one both, and the wall at x 1 only
  // the left.
  const SurroundingTileData patterns[3] = {
      {false, false, false, true}, {false, false, true, true}, {false, false, true, false}};
  // Index i stands for cell i - 1, so the row covers x -1 to 1 and walls[1] is the one in the
  // middle.
  for (int i = 0; i < 3; ++i) {
    walls[i] = &Element<UnstableWallElement>(i - 1, 0);
    walls[i]->_spriteRenderer = Ref<SpriteRenderer>(walls[i]->object().GetComponent<SpriteRenderer>());
    TileData t;
    t.x = i - 1;
    t.tileMap = map;
    t.surroundingTileData = patterns[i];
    walls[i]->SetTileData(t);
  }
  mover->SetCrusher(true);
  // From below, so that only the middle wall is touched.
  TouchFromBelow(0, 0);
  ASSERT_TRUE(walls[1]->hit);

  ASSERT_TRUE(walls[0]->GetTileData() && walls[2]->GetTileData());
  // An empty string means no like neighbour on any side: each outer wall had a single flag, toward
  // the middle, and that one is now cleared.
  EXPECT_EQ(walls[0]->GetTileData()->surroundingTileData.ToString(), "");
  EXPECT_EQ(walls[2]->GetTileData()->surroundingTileData.ToString(), "");
  for (UnstableWallElement* w : {walls[0], walls[2]}) {
    const SpritePtr& s = w->_spriteRenderer->sprite();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), "unstable_none");
  }
}

// The same row as the room builder writes it into a room template (room02): tile data, tile map and
// room link come from the template.
TEST_F(Hazards, ABuiltRowOfUnstableWallsIsRedrawnAroundTheHole) {
  content::RegisterCatalogue(engine);
  const TemplateRef t = engine.LoadTemplate("rooms/regular/room02_easy");
  ASSERT_TRUE(t);
  // Spawned at the origin, so the cell coordinates of its elements match world positions and a
  // touch at (0, 0) meets the middle wall.
  ObjectRef built = engine.Spawn(t, {0, 0, 0});
  auto* generator = built->GetComponent<RoomGenerator>();
  ASSERT_TRUE(generator);
  UnstableWallElement* row[3] = {};
  // Picks the three walls out of the whole room: row 0, x from -1 to 1, stored at x + 1, so that x
  // -1 goes to index 0. A slot stays null if its cell holds something else, which the assert below
  // catches.
  for (const Ref<LevelElement>& e : generator->GetLevelElements())
    if (auto* u = dynamic_cast<UnstableWallElement*>(e.get()); u && u->yPos == 0 && std::abs(u->xPos) <= 1)
      row[u->xPos + 1] = u;
  ASSERT_TRUE(row[0] && row[1] && row[2]);
  ASSERT_TRUE(row[0]->GetTileData() && row[0]->GetTileData()->tileMap);
  // Checks the starting state, since the redraw proves nothing unless the wall was joined on both
  // sides before the break.
  EXPECT_EQ(row[1]->GetTileData()->surroundingTileData.ToString(), "LR");
  // Lets the spawned room start before the head comes near it.
  engine.Step();

  mover->SetCrusher(true);
  TouchFromBelow(0, 0);
  EXPECT_TRUE(deaths.empty());
  ASSERT_TRUE(row[1]->hit);
  EXPECT_TRUE(row[1]->_debris && row[1]->_debris->activeSelf());
  for (UnstableWallElement* w : {row[0], row[2]}) {
    ASSERT_TRUE(w->GetTileData());
    EXPECT_EQ(w->GetTileData()->surroundingTileData.ToString(), "");
    ASSERT_TRUE(w->_spriteRenderer && w->_spriteRenderer->sprite());
    EXPECT_EQ(w->_spriteRenderer->sprite()->name(), "unstable_none");
  }
}

TEST_F(Hazards, NeighbourUpdatesWithoutTileMapOrTileDataKeepTheSpriteAndDoNotCrash) {
  UnstableWallElement& left = Element<UnstableWallElement>(-1, 0);
  UnstableWallElement& middle = Element<UnstableWallElement>(0, 0);
  left._spriteRenderer = Ref<SpriteRenderer>(left.object().GetComponent<SpriteRenderer>());
  // A blank sprite made only to be recognised again: the comparison at the end shows that the very
  // same one is still set.
  const SpritePtr before = Sprite::FromTexture(Texture::Create(4, 4));
  ASSERT_TRUE(before);
  left._spriteRenderer->SetSprite(before);
  TileData t;
  t.x = -1;
  t.surroundingTileData.sameTileRight = true;  // no tile map
  left.SetTileData(t);
  TileData m;
  // The two walls name each other as neighbours, left to right and right to left, so the break has
  // a flag to clear on the left wall.
  m.surroundingTileData.sameTileLeft = true;
  middle.SetTileData(m);

  // Called directly, without the head or a step, so that only the neighbour update is tested. The
  // flag must be cleared even though no map offers a sprite for the new pattern.
  middle.Destroyed();
  ASSERT_TRUE(left.GetTileData());
  EXPECT_FALSE(left.GetTileData()->surroundingTileData.sameTileRight);
  EXPECT_EQ(left._spriteRenderer->sprite(), before);
  middle.UpdateSurroundingTileData();  // broken: nothing to redraw
  EXPECT_EQ(middle.GetTileData(), nullptr);
}

// One run produces both events: the crusher breaks the unstable wall, then the same head dies on
// the plain wall, against which the crusher does not help.
TEST_F(Hazards, TheTraceNamesBrokenWallsAndWhatKilledTheHeadWhere) {
  const std::string path = (std::filesystem::temp_directory_path() / "hazards_trace.jsonl").string();
  ASSERT_TRUE(Trace::Open(path));
  Element<UnstableWallElement>(-3, 4);
  Element<WallElement>(3, 2);
  mover->SetCrusher(true);
  TouchFromLeft(-3, 4);
  TouchFromLeft(3, 2);
  // Closed before the file is read, so that everything written is on disk.
  Trace::Close();
  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  std::filesystem::remove(path);
  // These point into the list of lines, which is safe from moving as it no longer grows once the
  // file has been read.
  const nlohmann::json* broken = nullptr;
  const nlohmann::json* died = nullptr;
  for (const nlohmann::json& j : lines) {
    // Reading with a default lets lines that carry no event pass without an exception. The last
    // matching line is kept.
    if (j.value("event", "") == "OnWallBroken") broken = &j;
    if (j.value("event", "") == "OnDie") died = &j;
  }
  ASSERT_TRUE(broken);
  EXPECT_EQ((*broken)["cell"], nlohmann::json::parse("[-3,4]"));
  ASSERT_TRUE(died);
  EXPECT_EQ((*died)["element"], "WallElement");
  EXPECT_EQ((*died)["elementCell"], nlohmann::json::parse("[3,2]"));
}

TEST_F(Hazards, WallSideShadowsSitBesideTheFaceOneOrderAboveIt) {
  ObjectRef face = engine.CreateObject("WallSide");
  auto& own = face->AddComponent<SpriteRenderer>();
  // Set before the shadows are made, because they take their order from the face: -40 gives -39.
  own.SetSortingOrder(-40);
  auto& side = face->AddComponent<WallSide>();
  side.CreateLeftShadow();
  side.CreateRightShadow();
  const std::vector<SpriteRenderer*> shadows = side.GetSpriteRenderers();
  ASSERT_EQ(shadows.size(), 2u) << "the face's own renderer is not a shadow";
  Object& left = shadows[0]->object();
  Object& right = shadows[1]->object();
  EXPECT_EQ(left.name(), "LeftShadow");
  // The left shadow is placed at +0.31 and mirrored by a scale x of -1, the right one at -0.31
  // with unit scale. The comparisons are exact, so a change to these constants has to be made here
  // too.
  EXPECT_EQ(left.transform().localPosition(), (Vec3{0.31f, 0, 0}));
  EXPECT_EQ(left.transform().localScale(), (Vec3{-1, 1, 0}));
  EXPECT_EQ(right.name(), "RightShadow");
  EXPECT_EQ(right.transform().localPosition(), (Vec3{-0.31f, 0, 0}));
  EXPECT_EQ(right.transform().localScale(), (Vec3{1, 1, 1}));
  for (SpriteRenderer* s : shadows) EXPECT_EQ(s->sortingOrder(), -39);
  EXPECT_EQ(left.parent(), face.get());
}

TEST_F(Hazards, AuthoredShadowsAreMadeWhenTheFaceIsCreated) {
  for (const char* shadows : {"", "L", "R", "LR"}) {
    ObjectRef face = engine.CreateObject("WallSide");
    face->AddComponent<SpriteRenderer>();
    auto& side = face->AddComponent<WallSide>();
    side.shadows = shadows;
    // The text can be set only once the component exists, so the creation step is called by hand
    // afterwards to read it.
    side.OnCreate();
    std::string made;
    // Turns the shadows back into letters in the order they are listed. For "LR" to match, the
    // left one has to be made first.
    for (SpriteRenderer* s : side.GetSpriteRenderers()) made += s->object().name() == "LeftShadow" ? "L" : "R";
    EXPECT_EQ(made, shadows);
  }
}

// A plate at the origin and bodies of the snake's layer at varying distances.
TEST_F(Hazards, APlateIsPressedExactlyWhileABodyOnItsMaskReachesIntoItsCircle) {
  constexpr int kSnakeLayer = 9;
  PressureElement& plate = Element<PressureElement>(0, 0);
  plate.object().GetComponent<TriggerArea>()->SetEnabled(false);  // the plate's own area never presses it
  plate._playerMask = LayerBit(kSnakeLayer);
  ObjectRef graphic = engine.CreateObject("Plate", &plate.object());
  graphic->AddComponent<SpriteRenderer>();
  auto& fader = graphic->AddComponent<SwatchColorFader>();
  ColorSwatch on(Color{1, 0, 0, 1}), off(Color{0, 0, 1, 1});
  plate._colorFader = Ref<SwatchColorFader>(&fader);
  plate.onColor = &on;
  plate.offColor = &off;
  // The mask, fader and both swatches are linked before this step, so the plate starts with all of
  // them in place.
  engine.Step();

  ObjectRef link = engine.CreateObject("Link");
  link->SetLayer(kSnakeLayer);
  auto& box = link->AddComponent<TriggerArea>(TriggerArea::Box{{0.8f, 0.8f}});
  // The link's box ends 0.4 from its centre. At x 0.85 its edge is 0.45 from the plate's centre
  // and presses; at 0.9 it is 0.5 away and does not, so the edge of the plate's reach lies between
  // these two.
  struct Case {
    const char* what;
    float x;
    int layer;
    bool active;
    bool pressed;
  } cases[] = {
      {"on the plate", 0, kSnakeLayer, true, true},
      {"edge 0.45 from the centre", 0.85f, kSnakeLayer, true, true},
      {"edge 0.5 from the centre", 0.9f, kSnakeLayer, true, false},
      {"next cell", 1, kSnakeLayer, true, false},
      {"other layer", 0, 3, true, false},
      {"inactive area", 0, kSnakeLayer, false, false},
  };
  // Each case sets position, layer and enabled state anew, so none depends on the one before. No
  // step runs in between, so the check must see the changes at once.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    link->transform().SetPosition({c.x, 0, 0});
    link->SetLayer(c.layer);
    box.SetEnabled(c.active);
    EXPECT_EQ(plate.CheckOverLap(), c.pressed);
  }

  link->transform().SetPosition({0, 0, 0});
  link->SetLayer(kSnakeLayer);
  box.SetEnabled(true);
  ASSERT_TRUE(plate.CheckOverLap());
  // Gives the fade time to finish; halfway through, scale and colour would lie between the two
  // states.
  for (int i = 0; i < 64; ++i) engine.Step();
  EXPECT_NEAR(graphic->transform().localScale().x, 0.8f, 1e-4f);
  EXPECT_TRUE(ColorSwatch::SameColor(graphic->GetComponent<SpriteRenderer>()->color(), on.color));

  link->transform().SetPosition({3, 0, 0});
  EXPECT_FALSE(plate.CheckOverLap()) << "nothing is latched";
  for (int i = 0; i < 64; ++i) engine.Step();
  EXPECT_NEAR(graphic->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(ColorSwatch::SameColor(graphic->GetComponent<SpriteRenderer>()->color(), off.color));
}

TEST_F(Hazards, TheRingLightsFromTheTopClockwiseAndCountsFromZero) {
  // A bare light with no colour fader linked, so switching lights has to work without one.
  engine.RegisterTemplate("TestLight", [](Object& root) { root.AddComponent<FloorCounterLight>(); });
  ObjectRef ring = engine.CreateObject("Counter");
  auto& counter = ring->AddComponent<FloorCounter>();
  // The template has to be known before the lights are made from it.
  counter._lightTemplate = engine.LoadTemplate("TestLight");
  counter.CreateLights();
  ASSERT_EQ(counter._lights.size(), 10u);
  // Writes the ring as text, one character for each light in index order, so a failure shows the
  // whole pattern.
  auto lit = [&] {
    std::string s;
    for (const auto& l : counter._lights) s += l->IsOn() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(lit(), "1111111111") << "created lit";
  const Vec3 first = counter._lights[0]->transform().localPosition();
  const Vec3 second = counter._lights[1]->transform().localPosition();
  EXPECT_NEAR(first.x, 0, 1e-6f);
  EXPECT_NEAR(first.y, 1, 1e-6f);
  // Light i sits on a circle of radius 1 at (sin, cos) of i times 0.2 pi, a tenth of a turn. Light
  // 1 is therefore near (0.588, 0.809), to the right of the top.
  EXPECT_NEAR(second.x, std::sin(0.2f * std::numbers::pi_v<float>), 1e-6f) << "clockwise";
  EXPECT_NEAR(second.y, std::cos(0.2f * std::numbers::pi_v<float>), 1e-6f);

  // Also switches off the lights after the given index: all ten were lit, and only light 0 stays
  // on.
  counter.LightUntilX(0);
  EXPECT_EQ(lit(), "1000000000");
  // Valid indices run from 0 to 9; those just outside at either end are ignored.
  counter.Light(10);
  counter.Light(-1);
  EXPECT_EQ(lit(), "1000000000") << "no such light";
  // Lighting a single light leaves the others as they are, so light 0 stays on beside light 4.
  counter.Light(4);
  EXPECT_EQ(lit(), "1000100000");
  counter.LightUntilX(9);
  EXPECT_EQ(lit(), "1111111111");
}

TEST_F(Hazards, AFixedPullSwingsAtMostItsStrengthAndEndsOnTheHead) {
  head->transform().SetPosition({0, 10, 0});
  ObjectRef key = engine.CreateObject("Key");
  auto& pull = key->AddComponent<SuckToCharacter>();
  // Both ends of the range are equal, so the duration is 0.5 whatever number might be drawn. The
  // fixed settings turn a strength of 4 into a distance of -4, and one wave into an angle of pi.
  pull.time = {0.5f, 0.5f};
  pull.ApplySettings(4, 1, true);
  EXPECT_FLOAT_EQ(pull._angleDistance, -4);
  EXPECT_FLOAT_EQ(pull._angleAmount, std::numbers::pi_v<float>);
  EXPECT_FLOAT_EQ(pull._time, 0.5f);
  pull._snakeMover = Ref<SnakeMover>(mover);
  pull.Refresh();

  // Sideways (x) swing along the way to the head straight above.
  float widest = 0, atHalf = 0;
  // Sets the ratio by hand in steps of a thousandth, with no engine step, so the path is sampled
  // evenly and apart from time. The head is straight above the start, so any x is pure swing.
  for (int i = 0; i <= 1000; ++i) {
    pull._ratio = static_cast<float>(i) / 1000;
    pull.UpdateToRatio();
    const float side = std::abs(key->transform().position().x);
    if (side > widest) widest = side;
    // Repeats the exponential ease-in, 2 to the power 10 * (ratio - 1), with 0 at the start. It
    // reaches 0.5 at ratio 0.9, so the sample for i 900 falls inside the window.
    const float e = pull._ratio == 0 ? 0 : std::pow(2.0f, 10 * (pull._ratio - 1));
    if (std::abs(e - 0.5f) < 0.003f) atHalf = side;
  }
  EXPECT_NEAR(widest, 4, 1e-3f);
  EXPECT_NEAR(atHalf, 4, 0.05f) << "widest at the midpoint of eased progress";

  // The loop left the key at the end of its way. It goes back to the start before the second
  // Refresh, so the timed run covers the whole distance.
  pull._ratio = 0;
  pull.UpdateToRatio();
  pull.Refresh();
  int completes = 0;
  pull.OnComplete.Subscribe(Owner::Process(), ListenerKey("c"), [&] { ++completes; });
  // The steps have to cover the pull's full 0.5 s. After that the swing must be gone and the key
  // must be exactly where the head is.
  for (int i = 0; i < 40; ++i) engine.Step();
  EXPECT_GE(completes, 1);
  EXPECT_NEAR(key->transform().position().x, 0, 1e-5f);
  EXPECT_NEAR(key->transform().position().y, 10, 1e-5f);
}

TEST_F(Hazards, AFrozenPullHoldsStill) {
  head->transform().SetPosition({0, 10, 0});
  ObjectRef key = engine.CreateObject("Key");
  auto& pull = key->AddComponent<SuckToCharacter>();
  pull._snakeMover = Ref<SnakeMover>(mover);
  // Two steps first, so the pull has started and is under way when it is paused.
  engine.Step();
  engine.Step();
  pull.Pause();
  const float past = pull._timePast;
  const Vec3 at = key->transform().position();
  for (int i = 0; i < 10; ++i) engine.Step();
  // Compared exactly, as a paused pull must add no time at all, not merely little.
  EXPECT_EQ(pull._timePast, past);
  EXPECT_EQ(key->transform().position(), at);
  pull.Resume();
  engine.Step();
  EXPECT_GT(pull._timePast, past);
}

TEST(SuckToCharacterSettings, NoWavesStillDrawsOneHalfWave) {
  Engine engine;
  ObjectRef key = engine.CreateObject("Key");
  auto& pull = key->AddComponent<SuckToCharacter>();
  // Runs before the scripted numbers are put in place, so that nothing drawn at the start can use
  // them up.
  engine.Step();
  EngineRandom().SetSource(
      std::make_unique<ScriptedRandomSource>(std::initializer_list<float>{0.25f, 0.5f}, std::initializer_list<int>{1}));
  // The expected 0.6 is 0.4 + 0.5 * (0.8 - 0.4), so the duration takes the scripted 0.5. With a
  // strength of 0 the distance is 0 whatever is drawn.
  pull.time = {0.4f, 0.8f};
  pull.ApplySettings(0, 0, false);
  // The generator is shared, so the scripted source is taken out again before other code draws
  // from it.
  EngineRandom().SetSource(nullptr);
  EXPECT_FLOAT_EQ(pull._angleDistance, 0);
  // Zero waves still gives an angle of pi, the same as one wave in the fixed case above.
  EXPECT_FLOAT_EQ(pull._angleAmount, std::numbers::pi_v<float>);
  EXPECT_FLOAT_EQ(pull._time, 0.6f);
}

}  // namespace
