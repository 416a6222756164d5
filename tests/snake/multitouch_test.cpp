// The pointer layer: how touches and the primary pointer become finger-down, move and up events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "snake/FingerData.hpp"
#include "snake/MultitouchManager.hpp"
#include "snake/MultitouchResolverMouseButton.hpp"
#include "snake/MultitouchResolverTouch.hpp"

using namespace plat;

namespace {

// Writes every event of a resolver as "down 0 (10,20)" lines.
struct Recorder {
  LifetimeToken token;
  std::vector<std::string> lines;

  // The listeners hold this recorder's address, so it has to stay in place while the resolver can
  // still raise events.
  void Attach(MultitouchResolver& r) {
    auto add = [this](const char* what) {
      // Copies the word into the listener, because the parameter is gone by the time an event
      // arrives. One factory serves the three events, which differ in that word alone.
      return [this, what](const FingerData& f) {
        // The casts cut off fractions, so a position of 10.9 is written as 10; the tests use whole
        // pixels.
        lines.push_back(std::string(what) + " " + std::to_string(f.GetFingerId()) + " (" +
                        std::to_string(static_cast<int>(f.pos.x)) + "," + std::to_string(static_cast<int>(f.pos.y)) +
                        ")");
      };
    };
    r.onFingerDown.Subscribe(token, ListenerKey("down"), add("down"));
    r.onFingerMove.Subscribe(token, ListenerKey("move"), add("move"));
    r.onFingerUp.Subscribe(token, ListenerKey("up"), add("up"));
  }
};

class ResolverTest : public ::testing::Test {
 protected:
  // Starts from an empty snapshot, so no button state or touch from the previous frame leaks into
  // this one. The tests then call Update themselves instead of stepping the engine.
  void Pointer(bool held, bool up, Vec2 pos) {
    InputSnapshot& in = engine.MutableInput();
    in = InputSnapshot{};
    in.primaryHeld = held;
    in.primaryUp = up;
    in.primaryPosition = pos;
  }
  void Touches(std::vector<Touch> touches) {
    InputSnapshot& in = engine.MutableInput();
    in = InputSnapshot{};
    in.touches = std::move(touches);
  }
  Engine engine;
  Recorder rec;
};

TEST_F(ResolverTest, MouseButtonDownMoveUpAndNoMoveWhileResting) {
  MultitouchResolverMouseButton r;
  rec.Attach(r);
  struct Frame {
    bool held, up;
    Vec2 pos;
    std::vector<std::string> expected;
  };
  // The rows share one resolver, so each depends on those before it. In row 5 the pointer has also
  // moved, from (40,25) to (44,26), but the release raises a single up with the new position and
  // no move first.
  const std::vector<Frame> frames = {
      {false, false, {5, 5}, {}},
      {true, false, {10, 20}, {"down 0 (10,20)"}},
      {true, false, {10, 20}, {}},  // held without moving: no move event
      {true, false, {10, 25}, {"move 0 (10,25)"}},
      {true, false, {40, 25}, {"move 0 (40,25)"}},
      {false, true, {44, 26}, {"up 0 (44,26)"}},
      {false, false, {50, 50}, {}},
      {false, true, {50, 50}, {}},              // a release with no record raises nothing
      {true, false, {1, 2}, {"down 0 (1,2)"}},  // a new press is a new finger record
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    rec.lines.clear();
    Pointer(frames[i].held, frames[i].up, frames[i].pos);
    r.Update();
    EXPECT_EQ(rec.lines, frames[i].expected) << "frame " << i;
  }
  // The presses in rows 1 and 8 count; the release without a press in row 7 doesn't. The second
  // press is still held at the end, so its record must exist.
  EXPECT_EQ(r.GetTotalTaps(), 2);
  EXPECT_NE(r.GetFingerData(0, false), nullptr);
}

// A finger's record lasts from its down to its up. If it stayed behind, the next press would look
// like a finger that is already down.
TEST_F(ResolverTest, MouseButtonRecordIsGoneAfterTheUp) {
  MultitouchResolverMouseButton r;
  Pointer(true, false, {3, 4});
  r.Update();
  ASSERT_NE(r.GetFingerData(0, false), nullptr);
  Pointer(false, true, {3, 4});
  r.Update();
  EXPECT_EQ(r.GetFingerData(0, false), nullptr);
  EXPECT_TRUE(r.fingers.empty());
}

TEST_F(ResolverTest, TouchPhasesIncludingSkippedAndCancelledTouches) {
  MultitouchResolverTouch r;
  rec.Attach(r);
  auto T = [](int id, TouchPhase p, Vec2 pos, bool cancelled = false) {
    Touch t;
    t.fingerId = id;
    t.phase = p;
    t.position = pos;
    t.cancelled = cancelled;
    return t;
  };
  struct Frame {
    const char* what;
    std::vector<Touch> touches;
    std::vector<std::string> expected;
  };
  // A finger is known from Began until Ended, and events for unknown ids are dropped. That is why
  // ids 3 and 4 in the first row give nothing, and why finger 0 can't move in the fifth row but
  // can begin again in the sixth.
  const std::vector<Frame> frames = {
      {"moved and ended without a began are skipped",
       {T(3, TouchPhase::Moved, {1, 1}), T(4, TouchPhase::Ended, {2, 2})},
       {}},
      {"two fingers begin, in list order",
       {T(0, TouchPhase::Began, {10, 10}), T(1, TouchPhase::Began, {50, 50})},
       {"down 0 (10,10)", "down 1 (50,50)"}},
      {"stationary says nothing",
       {T(0, TouchPhase::Stationary, {10, 10}), T(1, TouchPhase::Moved, {60, 50})},
       {"move 1 (60,50)"}},
      {"a cancelled touch ends like a lift",
       {T(0, TouchPhase::Ended, {12, 11}, true), T(1, TouchPhase::Moved, {70, 50})},
       {"up 0 (12,11)", "move 1 (70,50)"}},
      {"after its end the cancelled finger is unknown",
       {T(0, TouchPhase::Moved, {30, 30}), T(1, TouchPhase::Ended, {72, 50})},
       {"up 1 (72,50)"}},
      {"an id can be reused after its end", {T(0, TouchPhase::Began, {5, 6})}, {"down 0 (5,6)"}},
  };
  for (const Frame& f : frames) {
    rec.lines.clear();
    Touches(f.touches);
    r.Update();
    EXPECT_EQ(rec.lines, f.expected) << f.what;
  }
  // Finger 0 began twice and finger 1 once, which makes three taps. One record is left, that of
  // finger 0 from the last row.
  EXPECT_EQ(r.GetTotalTaps(), 3);
  EXPECT_EQ(r.fingers.size(), 1u);
}

TEST_F(ResolverTest, RecordRemovedWhileItsUpIsRaisedStaysReadable) {
  MultitouchResolverTouch r;
  Touch t;
  // The phase keeps its default, which the resolver has to take as a beginning: without a record
  // from this first update, the later end would raise nothing.
  t.fingerId = 2;
  t.position = {8, 9};
  Touches({t});
  r.Update();
  // A value no finger here has, so a listener that didn't run can't pass for one that did.
  int seenId = -99;
  LifetimeToken token;
  r.onFingerUp.Subscribe(token, ListenerKey("up"), [&](const FingerData& f) {
    // The event data is read once more after this call. The resolver therefore has to keep the
    // record alive until the raise is over, even when a listener has already taken it out of the
    // list.
    r.RemoveFingerData(f.GetFingerId());  // the listener drops the record under its own feet
    seenId = f.GetFingerId();
  });
  t.phase = TouchPhase::Ended;
  Touches({t});
  r.Update();
  EXPECT_EQ(seenId, 2);
  EXPECT_TRUE(r.fingers.empty());
}

TEST(FingerDataTest, DensityConversionsAndBadDensities) {
  // 254 dpi: 100 px per centimetre.
  const Vec2 cm = FingerData::PixelsToCentimeters({100, 250}, 254.0f);
  EXPECT_NEAR(cm.x, 1.0f, 1e-4f);
  EXPECT_NEAR(cm.y, 2.5f, 1e-4f);
  const Vec2 in = FingerData::PixelsToInches({254, 508}, 254.0f);
  EXPECT_FLOAT_EQ(in.x, 1.0f);
  EXPECT_FLOAT_EQ(in.y, 2.0f);
  // Zero would divide by zero, and NaN would spread into every later comparison. Such densities
  // give a zero distance, so a swipe measured with one has no length.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    const Vec2 v = FingerData::PixelsToCentimeters({100, 250}, bad);
    EXPECT_EQ(v, Vec2(0, 0)) << "dpi " << bad;
  }
}

TEST(FingerDataTest, CentimetresUseTheEngineDensity) {
  Engine engine;  // headless, nothing reported: the 160 dpi fallback
  // At 160 dots per inch, x = 160 is 1 inch or 2.54 cm, and y = 320 is 2 inches.
  FingerData f(0);
  f.pos = {160, 320};
  EXPECT_FLOAT_EQ(f.GetPosInInches().x, 1.0f);
  EXPECT_FLOAT_EQ(f.GetPosInInches().y, 2.0f);
  EXPECT_NEAR(f.GetPosInCentimeters().x, 2.54f, 1e-4f);
  EXPECT_EQ(f.GetWorldPos(), f.pos) << "no main camera: the pixel position itself";
}

TEST(MultitouchManagerTest, DefaultModeStepsTheMouseButtonResolverOncePerFrame) {
  Engine engine;
  // No manager was created by hand: asking for it makes one, with its resolver already in place.
  // The recorder can therefore attach before the first step.
  MultitouchManager* m = MultitouchManager::script();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->_mode, MultitouchManager::Mode::MouseButton);
  ASSERT_NE(dynamic_cast<MultitouchResolverMouseButton*>(m->GetResolver()), nullptr);

  Recorder rec;
  rec.Attach(*m->GetResolver());
  engine.Step();  // the manager starts
  engine.MutableInput().primaryHeld = true;
  engine.MutableInput().primaryPosition = {7, 8};
  engine.Step();
  engine.Step();  // still held, same place
  // Two frames with the pointer held in one place give a single down; the second finds the finger
  // known and unmoved.
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"down 0 (7,8)"}));
}

TEST(MultitouchManagerTest, ModeFromTheTemplateChoosesTheResolver) {
  struct Case {
    MultitouchManager::Mode mode;
    bool touch, mouse;
  };
  for (const Case& c :
       {Case{MultitouchManager::Mode::Touch, true, false}, Case{MultitouchManager::Mode::MouseButton, false, true},
        Case{static_cast<MultitouchManager::Mode>(7), false, false}}) {
    // A new engine for each row, so that the manager is made anew from that row's template and not
    // carried over from the row before.
    Engine engine;
    // Registered before the manager is first asked for, because that request builds it from the
    // template of this name. The resolver has to follow the mode set here and not the default;
    // mode 7 matches neither kind.
    engine.RegisterTemplate("MultitouchManager",
                            [mode = c.mode](Object& root) { root.AddComponent<MultitouchManager>()._mode = mode; });
    MultitouchManager* m = MultitouchManager::script();
    ASSERT_NE(m, nullptr);
    const int mode = static_cast<int>(c.mode);
    EXPECT_EQ(dynamic_cast<MultitouchResolverTouch*>(m->GetResolver()) != nullptr, c.touch) << "mode " << mode;
    EXPECT_EQ(dynamic_cast<MultitouchResolverMouseButton*>(m->GetResolver()) != nullptr, c.mouse) << "mode " << mode;
    engine.Step();
    engine.Step();  // an unknown mode has no resolver and its per-frame step copes
  }
}

}  // namespace
