// Swipe recognition: thresholds in centimetres, one tracked finger, gestures that start on the
// interface, and the whole path from scripted input to OnSwipe.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SchemeTestUtil.hpp"
#include "platform/backend/headless/InputScriptInput.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "snake/FingerData.hpp"
#include "snake/MultitouchManager.hpp"
#include "snake/SwipeControls.hpp"

using namespace plat;

namespace {

// 254 dpi: 100 pixels are exactly one centimetre.
constexpr float kDpi = 254.0f;
constexpr float kPixelsPerCm = 100.0f;

// A script that fails to parse is reported, and the engine is then made with an empty one. EXPECT
// is used because ASSERT returns without a value and cannot stand in a function that returns one.
Engine MakeEngine(std::string_view script = "") {
  InputScriptResult parsed = InputScript::Parse(script);
  EXPECT_TRUE(parsed) << parsed.error;
  Backends b;
  b.input = std::make_unique<ScriptedInput>(parsed ? *parsed.script : InputScript{}, kDpi);
  return Engine({}, std::move(b));
}

// Positions are in centimetres and become pixels in Play, so the tables read in the same unit as
// the thresholds: 1.3 cm is 130 pixels.
struct Step {
  enum Kind { Down, Move, Up } kind;
  int finger;
  float xCm, yCm;
};

// The expected events are listed in order, without frame numbers. The last field is what the
// scheme must report once the gesture is over, and is false for a gesture in which no direction
// was recognised.
struct GestureCase {
  const char* name;
  bool oneMoveOnly;
  std::vector<Step> steps;
  std::vector<std::string> expected;
  bool allSameDirection;
};

// Calls the finger handlers directly and never steps the engine, so no other input can reach the
// scheme between the listed steps.
class SwipeTest : public ::testing::Test {
 protected:
  SwipeTest() : engine(MakeEngine()) {
    ObjectRef o = engine.CreateObject("Swipe");
    swipe = &o->AddComponent<SwipeControls>();
    rec.Attach(*swipe);
  }
  void Play(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      FingerData f(s.finger);
      f.pos = {s.xCm * kPixelsPerCm, s.yCm * kPixelsPerCm};
      switch (s.kind) {
        case Step::Down:
          swipe->OnFingerDown(f);
          break;
        case Step::Move:
          swipe->OnFingerMove(f);
          break;
        case Step::Up:
          swipe->OnFingerUp(f);
          break;
      }
    }
  }
  Engine engine;
  SwipeControls* swipe = nullptr;
  SwipeRecorder rec;
};

TEST_F(SwipeTest, GesturesTable) {
  using S = Step;
  // The first swipe needs 0.25 cm on one axis; the axes are not combined. The tap moves 0.2 cm on
  // both, 0.28 cm along the diagonal, and still says nothing. In continuous mode later swipes need
  // 0.7 cm from the last recognised point: 0.3 to 1.05 is 0.75 and counts, 1 to 1.6 is 0.6 and
  // does not. MOVE_END repeats the last recognised direction.
  const std::vector<GestureCase> cases = {
      {"right 0.3 then up 0.3: one direction per gesture",
       true,
       {{S::Down, 0, 1, 1}, {S::Move, 0, 1.3f, 1}, {S::Move, 0, 1.3f, 1.3f}, {S::Up, 0, 1.3f, 1.3f}},
       {"MOVE RIGHT", "MOVE_END RIGHT"},
       true},
      {"continuous: right 0.3 then up 0.8",
       false,
       {{S::Down, 0, 1, 1}, {S::Move, 0, 1.3f, 1}, {S::Move, 0, 1.3f, 1.8f}, {S::Up, 0, 1.3f, 1.8f}},
       {"MOVE RIGHT", "MOVE UP", "MOVE_END UP"},
       false},
      {"continuous: a further 0.6 is below the 0.7 threshold",
       false,
       {{S::Down, 0, 1, 1}, {S::Move, 0, 1.3f, 1}, {S::Move, 0, 1.3f, 1.6f}, {S::Up, 0, 1.3f, 1.6f}},
       {"MOVE RIGHT", "MOVE_END RIGHT"},
       true},
      {"continuous: measured from where the last direction was recognised",
       false,
       {{S::Down, 0, 0, 0}, {S::Move, 0, 0.3f, 0}, {S::Move, 0, 1.05f, 0}, {S::Up, 0, 1.05f, 0}},
       {"MOVE RIGHT", "MOVE RIGHT", "MOVE_END RIGHT"},
       true},
      {"tap that never moved 0.25 cm",
       true,
       {{S::Down, 0, 2, 2}, {S::Move, 0, 2.2f, 2.2f}, {S::Up, 0, 2.24f, 1.8f}},
       {},
       false},
      {"just past the threshold on one axis",
       true,
       {{S::Down, 0, 2, 2}, {S::Move, 0, 2.1f, 2.26f}, {S::Up, 0, 2.1f, 2.26f}},
       {"MOVE UP", "MOVE_END UP"},
       true},
      {"left",
       true,
       {{S::Down, 0, 2, 2}, {S::Move, 0, 1.6f, 2.1f}, {S::Up, 0, 1.6f, 2.1f}},
       {"MOVE LEFT", "MOVE_END LEFT"},
       true},
      {"down",
       true,
       {{S::Down, 0, 2, 2}, {S::Move, 0, 2.1f, 1.6f}, {S::Up, 0, 2.1f, 1.6f}},
       {"MOVE DOWN", "MOVE_END DOWN"},
       true},
      // Diagonals start at the origin so |dx| and |dy| are exactly equal after the unit conversion.
      {"diagonal up-right counts as up",
       true,
       {{S::Down, 0, 0, 0}, {S::Move, 0, 0.5f, 0.5f}, {S::Up, 0, 0.5f, 0.5f}},
       {"MOVE UP", "MOVE_END UP"},
       true},
      {"diagonal up-left counts as up",
       true,
       {{S::Down, 0, 0, 0}, {S::Move, 0, -0.5f, 0.5f}, {S::Up, 0, -0.5f, 0.5f}},
       {"MOVE UP", "MOVE_END UP"},
       true},
      {"diagonal down-left counts as down",
       true,
       {{S::Down, 0, 0, 0}, {S::Move, 0, -0.5f, -0.5f}, {S::Up, 0, -0.5f, -0.5f}},
       {"MOVE DOWN", "MOVE_END DOWN"},
       true},
      {"diagonal down-right counts as down",
       true,
       {{S::Down, 0, 0, 0}, {S::Move, 0, 0.5f, -0.5f}, {S::Up, 0, 0.5f, -0.5f}},
       {"MOVE DOWN", "MOVE_END DOWN"},
       true},
      {"the lift itself is a last move",
       true,
       {{S::Down, 0, 2, 2}, {S::Up, 0, 2.4f, 2}},
       {"MOVE RIGHT", "MOVE_END RIGHT"},
       true},
      {"a second finger is ignored, also when it lifts",
       true,
       {{S::Down, 0, 1, 1},
        {S::Down, 1, 3, 3},
        {S::Move, 1, 4, 3},
        {S::Up, 1, 4, 3},
        {S::Move, 0, 1, 1.3f},
        {S::Up, 0, 1, 1.3f}},
       {"MOVE UP", "MOVE_END UP"},
       true},
      {"after the lift another finger is tracked",
       true,
       {{S::Down, 0, 1, 1}, {S::Up, 0, 1, 1}, {S::Down, 1, 3, 3}, {S::Move, 1, 2.6f, 3}, {S::Up, 1, 2.6f, 3}},
       {"MOVE LEFT", "MOVE_END LEFT"},
       true},
      {"moves and lifts of an untracked finger say nothing",
       true,
       {{S::Move, 0, 1, 1}, {S::Move, 0, 3, 1}, {S::Up, 0, 3, 1}},
       {},
       false},
  };
  for (const GestureCase& c : cases) {
    swipe->_oneMoveOnly = c.oneMoveOnly;
    // Starts from the opposite of the expected answer, so a gesture that never writes the flag
    // cannot pass on a value left by the case before.
    swipe->wasAllSameDirection = !c.allSameDirection;
    rec.events.clear();
    Play(c.steps);
    EXPECT_EQ(rec.events, c.expected) << c.name;
    if (!c.steps.empty() && c.steps.front().kind == Step::Down) {
      EXPECT_EQ(swipe->WasAllSameDirection(), c.allSameDirection) << c.name;
    }
    // The cases share one scheme, so a finger still tracked here would make the next case's first
    // finger count as a second one and be ignored.
    EXPECT_EQ(swipe->_fingerId, -1) << c.name << ": idle again after the lift";
  }
}

TEST_F(SwipeTest, HelpersAndThresholds) {
  EXPECT_FLOAT_EQ(swipe->GetSwipeTresholdnCentimeters(), 0.25f);
  swipe->_firstSwipeSinceFingerDown = false;
  EXPECT_FLOAT_EQ(swipe->GetSwipeTresholdnCentimeters(), 0.7f);

  swipe->_directions = {};
  EXPECT_FALSE(swipe->IsSameDirection()) << "no direction is not one direction";
  using D = GenericControlScheme::Direction;
  swipe->_directions = {D::LEFT, D::LEFT};
  EXPECT_TRUE(swipe->IsSameDirection());
  swipe->_directions = {D::LEFT, D::LEFT, D::UP};
  EXPECT_FALSE(swipe->IsSameDirection());

  struct Delta {
    float dx, dy;
    D expected;
  };
  // Horizontal wins only when |dx| is strictly larger; a tie goes to the vertical axis, where the
  // sign of dy decides. So (1, -1) is DOWN, and (0, 0) is UP because a dy of zero counts as
  // upward.
  for (const Delta& d : {Delta{-2, 1, D::LEFT}, Delta{2, -1, D::RIGHT}, Delta{1, 2, D::UP}, Delta{-1, -2, D::DOWN},
                         Delta{1, 1, D::UP}, Delta{-1, 1, D::UP}, Delta{1, -1, D::DOWN}, Delta{0, 0, D::UP}})
    EXPECT_EQ(SwipeControls::GetDirectionFromDeltaValues(d.dx, d.dy), d.expected) << d.dx << "," << d.dy;
}

TEST(SwipeEndToEnd, PrimaryPointerAndFirstTouchBothSwipe) {
  struct Case {
    const char* name;
    const char* script;
    std::vector<std::string> expected;
  };
  // In the mouse case 100 to 140 is 40 pixels, 0.4 cm, so RIGHT is seen in frame 4. The 60 pixels
  // up in frame 5 are 0.6 cm, under the 0.7 of a later swipe, and stay silent whether or not the
  // scheme allows one move only. The cancelled touch ends its gesture as a lift does, which frees
  // the scheme for the touch in frame 7.
  const std::vector<Case> cases = {
      {"mouse drag right 0.4 cm",
       "3 down 100 100\n4 move 140 100\n5 move 140 160\n6 up 140 160\n",
       {"4 MOVE RIGHT", "6 MOVE_END RIGHT"}},
      {"first touch drives the pointer",
       "3 touch began 0 300 300\n4 touch moved 0 300 250\n5 touch ended 0 300 250\n",
       {"4 MOVE DOWN", "5 MOVE_END DOWN"}},
      {"cancelled touch ends the gesture",
       "3 touch began 0 300 300\n4 touch moved 0 260 300\n5 touch cancelled 0 260 300\n"
       "7 touch began 0 10 10\n8 touch moved 0 10 60\n9 touch ended 0 10 60\n",
       {"4 MOVE LEFT", "5 MOVE_END LEFT", "8 MOVE UP", "9 MOVE_END UP"}},
  };
  for (const Case& c : cases) {
    Engine engine = MakeEngine(c.script);
    SwipeControls& swipe = engine.CreateObject("Swipe")->AddComponent<SwipeControls>();
    std::vector<std::string> seen;
    LifetimeToken token;
    // The frame number goes in front of each event, so the cases also check that a swipe is
    // reported in the very frame its input arrives.
    swipe.OnSwipe.Subscribe(token, ListenerKey("rec"), [&](InputEvent e) {
      seen.push_back(std::to_string(engine.time().frameCount) + " " + EventText(e));
    });
    for (int i = 0; i < 12; ++i) engine.Step();
    EXPECT_EQ(seen, c.expected) << c.name;
  }
}

TEST(SwipeEndToEnd, TouchModeCancelledTouchEndsTheGestureAndFreesTheScheme) {
  // Finger 1 travels from x 50 to 120, 70 pixels or 0.7 cm, which would be plenty for a first
  // swipe if the scheme took that finger over. Finger 0 comes down again in frame 10 and begins a
  // fresh gesture.
  Engine engine = MakeEngine(
      "3 touch began 0 300 300\n4 touch began 1 50 50\n5 touch moved 0 300 340\n6 touch cancelled 0 300 340\n"
      "6 touch moved 1 90 50\n7 touch moved 1 120 50\n8 touch ended 1 120 50\n"
      "10 touch began 0 500 500\n11 touch moved 0 540 500\n12 touch ended 0 540 500\n");
  // The template must be in place before the first step: the scheme begins listening to the
  // manager at its start, and the manager has to be in Touch mode by then.
  engine.RegisterTemplate("MultitouchManager", [](Object& root) {
    root.AddComponent<MultitouchManager>()._mode = MultitouchManager::Mode::Touch;
  });
  SwipeControls& swipe = engine.CreateObject("Swipe")->AddComponent<SwipeControls>();
  SwipeRecorder rec;
  rec.Attach(swipe);
  for (int i = 0; i < 14; ++i) engine.Step();
  // Finger 1 went down while 0 was tracked, so it stays ignored after 0 is cancelled.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"MOVE UP", "MOVE_END UP", "MOVE RIGHT", "MOVE_END RIGHT"}));
  EXPECT_EQ(swipe._fingerId, -1);
  EXPECT_TRUE(swipe.WasAllSameDirection());
}

TEST(SwipeEndToEnd, StartsListeningAtStartAndStopsWhenDestroyed) {
  Engine engine = MakeEngine("3 down 100 100\n4 move 140 100\n5 up 140 100\n");
  ObjectRef o = engine.CreateObject("Swipe");
  SwipeControls& swipe = o->AddComponent<SwipeControls>();
  EXPECT_TRUE(swipe.WasAllSameDirection()) << "before its start";
  // This step runs the scheme's start, which turns the flag from true to false and adds the finger
  // listeners, so the resolver is looked up after it.
  engine.Step();
  EXPECT_FALSE(swipe.WasAllSameDirection()) << "a fresh scheme has no finished gesture";
  MultitouchResolver* resolver = MultitouchManager::script()->GetResolver();
  ASSERT_NE(resolver, nullptr);
  EXPECT_EQ(resolver->onFingerDown.ListenerCount(), 1u);
  // The resolver belongs to the manager and not to the scheme, so it can still be read once the
  // scheme is gone, and its counts show whether a listener was left behind. The step after this
  // call lets the destruction take effect before they are read.
  Destroy(o.get());
  engine.Step();
  EXPECT_EQ(resolver->onFingerDown.ListenerCount(), 0u);
  EXPECT_EQ(resolver->onFingerMove.ListenerCount(), 0u);
  EXPECT_EQ(resolver->onFingerUp.ListenerCount(), 0u);
}

TEST(SwipeEndToEnd, AGestureThatStartsOnTheInterfaceIsNotASwipe) {
  // Headless screen 540 x 960; the canvas is 1080 x 1920 units, so the 400-unit strip covers the
  // bottom 200 pixels.
  Engine engine = MakeEngine(
      "3 touch began 0 270 100\n4 touch moved 0 270 600\n5 touch ended 0 270 600\n"
      "7 touch began 0 270 600\n8 touch moved 0 270 150\n9 touch ended 0 270 150\n"
      "11 down 270 100\n12 move 400 700\n13 up 400 700\n"
      "15 down 270 500\n16 move 400 500\n17 up 400 500\n");
  Ui::Install(engine);
  engine.CreateObject("CameraUI")->AddComponent<Camera>();
  ObjectRef canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  ObjectRef strip = engine.CreateObject("Strip", canvas.get());
  RectTransform& rect = RectTransform::Ensure(*strip);
  // Anchored along the whole bottom edge with the pivot on that edge: a width delta of 0 then
  // means full width, and the 400 is height upwards from the bottom.
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, 400});
  rect.SetAnchoredPosition({0, 0});
  strip->AddComponent<Image>();

  SwipeControls& swipe = engine.CreateObject("Swipe")->AddComponent<SwipeControls>();
  std::vector<std::string> seen;
  LifetimeToken token;
  swipe.OnSwipe.Subscribe(token, ListenerKey("rec"), [&](InputEvent e) {
    seen.push_back(std::to_string(engine.time().frameCount) + " " + EventText(e));
  });
  // The touch in frame 3 and the press in frame 11 begin at y 100, under the strip's top at 200,
  // and give nothing although they travel 500 and 600 pixels up. The touch in frame 7 begins at y
  // 600, outside the strip, and ends at 150; y grows upwards, so it is a DOWN.
  for (int i = 0; i < 19; ++i) engine.Step();
  // Only where the finger went down counts: a swipe that ends over the strip is still a swipe.
  EXPECT_EQ(seen, (std::vector<std::string>{"8 MOVE DOWN", "9 MOVE_END DOWN", "16 MOVE RIGHT", "17 MOVE_END RIGHT"}));
}

}  // namespace
