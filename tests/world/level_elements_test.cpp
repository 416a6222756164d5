// The element base classes: contact reported only for the snake's head (tag "Player") with its mover,
// fades of an element and of its wall face's shadows, the key's floor marker, and the ground effect
// spawner's slope.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/TriggerArea.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"
#include "world/GroundElement.hpp"
#include "world/GroundInstantiator.hpp"
#include "world/StaticElement.hpp"

using namespace plat;

namespace {

// Stands in for a concrete element: it records the mover handed over with each contact, so a test
// can check both how many contacts were reported and whose they were. In the fade tests it serves
// as a plain element without contacts.
class TouchProbe : public StaticElement {
 public:
  std::vector<SnakeMover*> hits;
  void CharacterHit(SnakeMover& snake) override { hits.push_back(&snake); }
};

// Frames until `seconds` of game time have passed (1/64-s frames).
void RunFor(Engine& e, float seconds) {
  // Rounds up and adds one frame, so the time has surely passed: 0.1 s is 6.4 frames, rounded to
  // 7, plus 1 makes 8 frames or 0.125 s. Waits in a row add up these surpluses, which matters for
  // checks close to the end of a delay.
  for (int i = 0; i < static_cast<int>(std::ceil(seconds * 64)) + 1; ++i) e.Step();
}

TEST(ElementContact, OnlyThePlayersHeadHitsAndBringsItsMover) {
  Engine engine;
  Physics::Install(engine);
  PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
  ObjectRef wall = engine.CreateObject("Wall");
  // The box is 0.8 wide in all, so it reaches 0.4 from the wall's centre. A circle of radius 0.3
  // one cell away comes no nearer than 0.7, which leaves a gap of 0.3.
  wall->AddComponent<TriggerArea>(TriggerArea::Box{{0.8f, 0.8f}}).SetStatic(true);
  auto& probe = wall->AddComponent<TouchProbe>();

  ObjectRef head = engine.CreateObject("Snake");
  head->SetTag("Player");
  head->transform().SetPosition({-1, 0, 0});
  head->AddComponent<TriggerArea>(TriggerArea::Circle{0.3f});
  head->AddComponent<SnakeStats>();
  auto& mover = head->AddComponent<SnakeMover>();

  ObjectRef key = engine.CreateObject("Key");
  key->SetTag("Key");
  key->transform().SetPosition({1, 0, 0});
  key->AddComponent<TriggerArea>(TriggerArea::Circle{0.3f});
  engine.Step();
  engine.Step();
  EXPECT_TRUE(probe.hits.empty()) << "a neighbouring cell is out of reach";

  // The key's circle now spans 0.1 to 0.7 and overlaps the box, which ends at 0.4. The silence
  // that follows therefore comes from the tag and not from the distance.
  key->transform().SetPosition({0.4f, 0, 0});
  engine.Step();
  EXPECT_TRUE(probe.hits.empty()) << "bodies with another tag are ignored";

  // The head's circle now ends at -0.3, inside the box edge at -0.4. The key still overlaps too,
  // so a count of one also shows that its contact stays unreported.
  head->transform().SetPosition({-0.6f, 0, 0});
  engine.Step();
  ASSERT_EQ(probe.hits.size(), 1u) << "30 % into the move the head's circle meets the element's box";
  EXPECT_EQ(probe.hits[0], &mover);
  // The head has not moved and still overlaps, so a report per frame would raise the count to 2
  // here.
  engine.Step();
  EXPECT_EQ(probe.hits.size(), 1u) << "once per contact";
}

// Builds an element with its own picture and, apart from it, a wall face with a shadow as its
// child. The two are not connected until a test attaches the face, and one frame has run before
// the test body begins.
class FadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    element = engine.CreateObject("Wall");
    own = &element->AddComponent<SpriteRenderer>();
    probe = &element->AddComponent<TouchProbe>();
    // The element's picture is linked by hand here; the last check of the first test expects
    // SetSprite to reach this same renderer.
    probe->_replaceableSprite = Ref<SpriteRenderer>(own);
    // A wall face elsewhere, with its own picture and one shadow below it.
    side = engine.CreateObject("WallSide");
    side->transform().SetPosition({3, -0.5f, 0});
    face = &side->AddComponent<SpriteRenderer>();
    shadow = &engine.CreateObject("LeftShadow", side.get())->AddComponent<SpriteRenderer>();
    faceTag = &side->AddComponent<TouchProbe>();  // any component stands for the face's behaviour
    engine.Step();
  }
  Engine engine;
  ObjectRef element, side;
  SpriteRenderer *own = nullptr, *face = nullptr, *shadow = nullptr;
  TouchProbe *probe = nullptr, *faceTag = nullptr;
};

TEST_F(FadeTest, TheWallSideMovesUnderTheElementAndItsShadowsFadeWithIt) {
  // The face is named by one of its components, and it is that component's object which ends up
  // under the element.
  probe->AttachWallSide(faceTag);
  EXPECT_EQ(side->parent(), element.get());
  EXPECT_EQ(side->transform().position(), (Vec3{3, -0.5f, 0})) << "re-parented in place";
  EXPECT_TRUE(probe->HasWallSide());

  probe->Hide();
  EXPECT_FALSE(probe->visible);
  // These are 8 frames, 0.125 s, still inside the wait. The next 24 frames bring the total to 0.5
  // s, by which time the fade must have ended at exactly 0.
  RunFor(engine, 0.1f);
  EXPECT_EQ(own->color().a, 1.0f) << "the fade-out waits 0.2 s";
  RunFor(engine, 0.35f);
  EXPECT_EQ(own->color().a, 0.0f);
  EXPECT_EQ(shadow->color().a, 0.0f);
  EXPECT_EQ(face->color().a, 1.0f) << "the face itself stays";

  probe->Show();
  EXPECT_TRUE(probe->visible);
  // 17 frames, about 0.27 s, are enough for the whole way back, for the element and for the shadow
  // alike.
  RunFor(engine, 0.25f);
  EXPECT_EQ(own->color().a, 1.0f);
  EXPECT_EQ(shadow->color().a, 1.0f);

  probe->RemoveWallSide();
  EXPECT_FALSE(probe->HasWallSide());
  EXPECT_EQ(side->parent(), element.get()) << "forgotten, not moved";
  probe->SetSprite(nullptr);
  EXPECT_EQ(own->sprite(), nullptr);
}

TEST_F(FadeTest, AQuickHideAndShowEndsVisible) {
  probe->FadeOut();
  RunFor(engine, 0.1f);
  probe->FadeIn();
  // 40 frames, or 0.625 s, follow the fade-in. That is longer than a fade-out takes with its wait,
  // so one left running would have hidden the element by now.
  RunFor(engine, 0.6f);
  EXPECT_TRUE(probe->visible);
  EXPECT_EQ(own->color().a, 1.0f) << "the delayed fade-out must not win over the later fade-in";
}

// Builds the marker from two children, a picture resting 0.2 above the ground and a shadow. No
// frame is run here, so that the tests can look at the very first one themselves.
class GroundMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ObjectRef ground = engine.CreateObject("Ground");
    ObjectRef graphicObject = engine.CreateObject("Graphic", ground.get());
    graphicObject->transform().SetLocalPosition({0, 0.2f, 0});
    graphic = &graphicObject->AddComponent<SpriteRenderer>();
    graphicObject->AddComponent<GroundGraphic>();
    ObjectRef shadowObject = engine.CreateObject("Shadow", ground.get());
    shadow = &shadowObject->AddComponent<SpriteRenderer>();
    shadowObject->AddComponent<GroundShadow>();
    // Added after both children: its links to them are checked before the first frame has run, so
    // they have to exist by then.
    marker = &ground->AddComponent<GroundElement>();
    picture = graphicObject.get();
  }
  Engine engine;
  SpriteRenderer *graphic = nullptr, *shadow = nullptr;
  GroundElement* marker = nullptr;
  Object* picture = nullptr;
};

TEST_F(GroundMarkerTest, DropsInWithABounce) {
  ASSERT_TRUE(marker->graphic && marker->shadow) << "found among the children";
  engine.Step();  // start: transparent white, lifted, stretched
  EXPECT_EQ(graphic->color(), (Color{1, 1, 1, 0}));
  EXPECT_EQ(shadow->color(), (Color{1, 1, 1, 0}));
  // One unit above the rest height of 0.2 given in SetUp, to which the drop has to return.
  EXPECT_EQ(picture->transform().localPosition(), (Vec3{0, 1.2f, 0}));
  EXPECT_EQ(picture->transform().localScale(), (Vec3{1.1f, 2, 1}));
  RunFor(engine, 0.3f);
  EXPECT_EQ(graphic->color().a, 0.0f) << "0.4 s delay";
  // About 0.95 s have passed after this. The end values are compared exactly, so the bounce must
  // finish on them and not just near them.
  RunFor(engine, 0.6f);
  EXPECT_EQ(graphic->color().a, 1.0f);
  EXPECT_EQ(shadow->color().a, 1.0f);
  EXPECT_EQ(picture->transform().localPosition(), (Vec3{0, 0.2f, 0}));
  EXPECT_EQ(picture->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(GroundMarkerTest, HideWinsOverAnUnfinishedDropAndGlimpsesComeAndGo) {
  engine.Step();
  marker->Hide();
  // 65 frames, slightly longer than the complete drop of the test above. Had its delayed fade-in
  // survived the Hide, the picture would be visible again by now.
  RunFor(engine, 1.0f);
  EXPECT_EQ(graphic->color().a, 0.0f);
  EXPECT_EQ(shadow->color().a, 0.0f);

  marker->ShowGlimpse();
  RunFor(engine, 0.5f);
  EXPECT_EQ(graphic->color().a, 1.0f);
  // Nobody calls Hide after the glimpse: it is seen after about 0.5 s and has to be gone by itself
  // about 1.5 s after the call.
  RunFor(engine, 1.0f);
  EXPECT_EQ(graphic->color().a, 0.0f);
  EXPECT_EQ(shadow->color().a, 0.0f);
  marker->Show();
  RunFor(engine, 0.5f);
  EXPECT_EQ(shadow->color().a, 1.0f);
}

// Moves its object by a fixed step every frame (a parent walking over a slope).
class Walker : public Component {
 public:
  // A distance per frame, not per second, as OnUpdate adds it without regard to the frame time.
  Vec3 step{};
  void OnUpdate() override { transform().SetPosition(transform().position() + step); }
};

TEST(GroundEffects, PuffsFollowTheSlopeInDegrees) {
  Engine engine;
  Physics::Install(engine);
  // The template adds nothing to its object; a transform is enough to read the rotation from.
  engine.RegisterTemplate("Puff", [](Object&) {});
  // A ground strip tilted by 30 degrees under the walker's path.
  ObjectRef slope = engine.CreateObject("Slope");
  // The strip is 6 long, so at 30 degrees it covers 3 x cos 30 = 2.6 to each side of x = 2, from
  // -0.6 to 4.6. The walker goes from 0 to 3 in 30 frames and has ground below it all the way.
  slope->transform().SetPosition({2, -1.0f, 0});
  slope->transform().SetLocalEulerAngles({0, 0, 30});
  slope->AddComponent<TriggerArea>(TriggerArea::Box{{6, 0.2f}}).SetStatic(true);

  ObjectRef parent = engine.CreateObject("Walker");
  parent->AddComponent<Walker>().step = {0.1f, 0, 0};
  ObjectRef spawnerObject = engine.CreateObject("Spawner", parent.get());
  spawnerObject->transform().SetLocalPosition({0, 1.5f, 0});
  auto& spawner = spawnerObject->AddComponent<GroundInstantiator>();
  spawner._itemToInstantiate = engine.LoadTemplate("Puff");
  // The walker's step per frame, 0.1 across and 0 upward, lies between these limits.
  spawner._minVelX = 0.05f;
  spawner._maxVelX = 0.2f;
  spawner._minVelY = -0.05f;
  spawner._maxVelY = 0.05f;
  for (int i = 0; i < 30; ++i) engine.Step();
  EXPECT_EQ(spawnerObject->parent(), nullptr) << "detached when it starts";
  Object* puff = engine.FindObject("Puff(Clone)");
  ASSERT_TRUE(puff);
  // The same angle in radians would be about 0.52, far outside the tolerance.
  EXPECT_NEAR(puff->transform().worldRotationZ(), 30.0f, 0.5f);

  // The spawner has left the hierarchy, so the parent's destruction does not take it along as a
  // child; it has to notice the loss itself, for which it gets two frames.
  Destroy(parent.get());
  engine.Step();
  engine.Step();
  EXPECT_FALSE(spawnerObject) << "it goes with its parent";
}

}  // namespace
