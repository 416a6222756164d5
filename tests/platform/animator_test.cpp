// Hermite curves, clip playback, triggers and clip events.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/HermiteCurve.h"
#include "platform/core/Log.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"

namespace plat {
namespace {

// Checks Hermite curves by themselves, then an Animator playing clips on one object. The fixture
// builds clips from curve tracks and timed events, the animator turns elapsed time into transform,
// colour and active values, and an event log on the same object records which handlers ran. Tests
// mostly move time with Advance, so each step has an exact length; the last one goes through
// engine steps to pin the phase order. Many tests never call Play: the first clip added is the one
// that runs.
TEST(HermiteCurveTest, EvaluatesTheCubicBetweenKeys) {
  const float inf = std::numeric_limits<float>::infinity();
  struct CurveCase {
    const char* what;
    // Keys are written as time, value, arriving tangent, leaving tangent.
    HermiteCurve curve;
    float time, value;
  };
  // Flat keys at 0.25 give 3 x 0.0625 - 2 x 0.015625 = 0.15625. A leaving tangent of 2 adds 0.125
  // x 2 at the middle, so 0.5 becomes 0.75; an arriving tangent of 4 takes away 0.125 x 4, so it
  // becomes 0. An infinite tangent can't go through the cubic, so the segment holds its left value
  // until the next key.
  const std::vector<CurveCase> cases = {
      {"flat tangents: smoothstep at the middle", HermiteCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.5f, 0.5f},
      {"flat tangents: a quarter in", HermiteCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.25f, 0.15625f},
      {"leaving tangent pulls the curve up", HermiteCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}), 0.5f, 0.75f},
      {"arriving tangent", HermiteCurve({{0, 0, 0, 0}, {1, 1, 4, 0}}), 0.5f, 0.0f},
      {"tangents scale with the gap (slope 1 over 2 s is a line)", HermiteCurve({{0, 0, 0, 1}, {2, 2, 1, 0}}), 1.0f,
       1.0f},
      {"keys given out of order are sorted", HermiteCurve({{2, 4, 0, 0}, {0, 0, 0, 0}, {1, 2, 0, 0}}), 1.0f, 2.0f},
      {"before the first key holds its value", HermiteCurve({{1, 3, 5, 5}, {2, 4, 0, 0}}), -10.0f, 3.0f},
      {"after the last key holds its value", HermiteCurve({{1, 3, 5, 5}, {2, 4, 0, 0}}), 10.0f, 4.0f},
      {"an infinite tangent makes a step", HermiteCurve({{0, 1, 0, inf}, {1, 5, 0, 0}}), 0.99f, 1.0f},
      {"linear helper", HermiteCurve::Linear({{0, 10}, {4, 2}}), 1.0f, 8.0f},
      {"linear helper keeps each segment straight", HermiteCurve::Linear({{0, 0}, {1, 1}, {3, -3}}), 2.0f, -1.0f},
      {"steps helper", HermiteCurve::Steps({{0, 0}, {1, 1}}), 0.999f, 0.0f},
      {"constant", HermiteCurve::Constant(7), 123.0f, 7.0f},
      {"no keys reads 0", HermiteCurve(), 1.0f, 0.0f},
  };
  for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.what;
}

TEST(HermiteCurveTest, StepEvaluationReadsTheLastKeyAtOrBefore) {
  // A flat curve would already be close to 0 at 0.49 when interpolated; the step reading still
  // gives the 1 of the key at 0. A time before the first key reads that first key.
  const HermiteCurve c = HermiteCurve::Flat({{0, 1}, {0.5f, 0}, {1, 1}});
  EXPECT_EQ(c.EvaluateStep(-1), 1);
  EXPECT_EQ(c.EvaluateStep(0.49f), 1);
  EXPECT_EQ(c.EvaluateStep(0.5f), 0);
  EXPECT_EQ(c.EvaluateStep(2), 1);
}

// An object with an animator and a component that counts the clip events it handles.
class EventLog : public Component {
 public:
  std::vector<std::string> seen;
  // The handler is registered with this component as its owner, which the animator requires to sit
  // on its own object. The name is captured by value because the handler outlives this call.
  void Listen(Animator& a, const std::string& name) {
    a.AddEventHandler(*this, name, [this, name] { seen.push_back(name); });
  }
};

// The animator and log pointers are borrowed from the object, so they are valid only while it
// lives.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    Renderer::Install(engine);
    object = engine.CreateObject("Logo");
    animator = &object->AddComponent<Animator>();
    events = &object->AddComponent<EventLog>();
  }
  // These clips have no tracks to take a length from, so the length is set by hand.
  static ClipPtr Clip(const std::string& name, bool looping, float length,
                      std::vector<std::pair<float, std::string>> evs = {}) {
    auto c = std::make_shared<AnimationClip>(name, looping);
    c->SetLength(length);
    for (auto& [t, n] : evs) c->AddEvent(t, n);
    return c;
  }

  // Declared before the engine, so it is destroyed after it and still captures what the engine
  // logs while being torn down.
  LogCapture log;
  Engine engine;
  ObjectRef object;
  Animator* animator = nullptr;
  EventLog* events = nullptr;
};

TEST_F(AnimatorTest, TracksDriveTransformColourAndActiveFlag) {
  ObjectRef child = engine.CreateObject("Glow", object.get());
  SpriteRenderer& glow = child->AddComponent<SpriteRenderer>(Sprites::White());
  auto clip = std::make_shared<AnimationClip>("Reveal");
  // Tracks without a name drive the animator's own object, those with "Glow" drive the child of
  // that name. No length is set: it follows from the last keys at 1 s.
  clip->AddTrack(AnimatedProperty::LocalPositionX, HermiteCurve::Linear({{0, 0}, {1, 10}}))
      .AddTrack(AnimatedProperty::LocalScaleY, HermiteCurve::Linear({{0, 1}, {1, 3}}))
      .AddTrack(AnimatedProperty::RotationZ, HermiteCurve::Linear({{0, 0}, {1, -720}}))
      .AddTrack("Glow", AnimatedProperty::ColorA, HermiteCurve::Linear({{0, 0}, {1, 1}}))
      .AddTrack("Glow", AnimatedProperty::ColorG, HermiteCurve::Constant(0.25f))
      .AddTrack("Glow", AnimatedProperty::Active, HermiteCurve::Steps({{0, 1}, {0.75f, 0}}));
  animator->AddClip(clip);
  // The y of 5 has no track, so it shows whether the animator overwrites channels it was not asked
  // to drive.
  object->transform().SetLocalPosition({0, 5, 1});

  // Halfway, x is 5, the y scale is 1 + 0.5 x 2 = 2, the rotation is -360 and alpha is 0.5. The
  // active flag still reads the key at 0, because its step comes at 0.75.
  animator->Advance(0.5f);
  EXPECT_NEAR(object->transform().localPosition().x, 5, 1e-5f);
  EXPECT_EQ(object->transform().localPosition().y, 5) << "untracked channels are left alone";
  EXPECT_NEAR(object->transform().localScale().y, 2, 1e-5f);
  EXPECT_NEAR(object->transform().localEulerAngles().z, -360, 1e-3f);
  EXPECT_NEAR(glow.color().a, 0.5f, 1e-5f);
  EXPECT_EQ(glow.color().g, 0.25f);
  EXPECT_EQ(glow.color().r, 1) << "untracked colour channels are left alone";
  EXPECT_TRUE(child->activeSelf());
  animator->Advance(0.5f);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_NEAR(object->transform().localEulerAngles().z, -720, 1e-3f) << "rotations are not wrapped";
  // Clip time would be 1.5 here, past the end at 1, so this frame must clamp to the last keys and
  // not loop or reset.
  animator->Advance(0.5f);
  EXPECT_NEAR(object->transform().localPosition().x, 10, 1e-5f) << "a clip that ended holds its last pose";
  EXPECT_FALSE(animator->IsPlaying("Reveal"));
}

TEST_F(AnimatorTest, EventsFireOnceEachTimeClipTimePassesThemAcrossLoopWraps) {
  // Events sit on both ends of the loop on purpose: the end at 1.0 and the start at 0.0 are the
  // same moment after a wrap, yet both must fire, end first.
  animator->AddClip(Clip("Spin", true, 1.0f, {{0.0f, "start"}, {0.5f, "half"}, {1.0f, "end"}}));
  for (const char* n : {"start", "half", "end"}) events->Listen(*animator, n);
  struct Step {
    float dt;
    std::vector<std::string> fired;
  };
  const std::vector<Step> steps = {
      {0.25f, {"start"}},                // [0, 0.25]: the start counts on the first frame
      {0.25f, {"half"}},                 // (0.25, 0.5]
      {0.25f, {}},                       // (0.5, 0.75]
      {0.5f, {"end", "start"}},          // (0.75, 1] then the wrap [0, 0.25]
      {0.2f, {}},                        // (0.25, 0.45]
      {1.0f, {"half", "end", "start"}},  // a whole loop in one frame: each event once
      {0.01f, {}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    events->seen.clear();
    animator->Advance(steps[i].dt);
    EXPECT_EQ(events->seen, steps[i].fired) << "step " << i;
  }
  // The steps add up to 2.46 s, which is two whole loops and 0.46.
  EXPECT_NEAR(animator->time(), 0.46f, 1e-4f);
  EXPECT_TRUE(animator->IsPlaying("Spin"));
}

TEST_F(AnimatorTest, OneShotEventsFireOnceAndPlayRestarts) {
  animator->AddClip(Clip("Pop", false, 1.0f, {{0.0f, "begin"}, {1.0f, "done"}}));
  events->Listen(*animator, "begin");
  events->Listen(*animator, "done");
  // Three seconds pass over a one-second clip: time stops at 1 and the later frames must not fire
  // "done" again.
  for (int i = 0; i < 10; ++i) animator->Advance(0.3f);
  EXPECT_EQ(events->seen, (std::vector<std::string>{"begin", "done"}));
  EXPECT_EQ(animator->time(), 1.0f);

  // Play on a finished clip rewinds at once, before the next Advance, and lets the start event
  // fire a second time.
  animator->Play("Pop");
  EXPECT_EQ(animator->time(), 0.0f);
  animator->Advance(0.1f);
  EXPECT_EQ(events->seen, (std::vector<std::string>{"begin", "done", "begin"}));
}

TEST_F(AnimatorTest, TriggersFollowAuthoredTransitionsAndAreConsumedOnUse) {
  animator->AddClip(Clip("Idle", true, 1));
  animator->AddClip(Clip("Reveal", false, 1));
  animator->AddClip(Clip("Hide", false, 1));
  // The arguments are source clip, trigger, target clip.
  animator->AddTransition("Idle", "Reveal", "Reveal");
  animator->AddTransition(std::string(Animator::kAnyClip), "Hide", "Hide");

  struct TriggerCase {
    const char* what;
    const char* playFirst;
    const char* trigger;
    const char* expectClip;
    bool stillSet;
    bool restarted;  // a transition was taken, so the clip runs from 0
  };
  const std::vector<TriggerCase> cases = {
      {"from the named clip", "Idle", "Reveal", "Reveal", false, true},
      {"no transition from this clip: the trigger waits", "Hide", "Reveal", "Hide", true, false},
      {"from any clip", "Reveal", "Hide", "Hide", false, true},
      {"any clip includes the target itself (restart)", "Hide", "Hide", "Hide", false, true},
  };
  // Triggers outlast a change of clip, and the second case leaves "Reveal" set on purpose, so both
  // are cleared before each case.
  for (const TriggerCase& c : cases) {
    animator->ResetTrigger("Reveal");
    animator->ResetTrigger("Hide");
    animator->Play(c.playFirst);
    animator->Advance(0.5f);
    animator->SetTrigger(c.trigger);
    animator->Advance(0.25f);
    EXPECT_EQ(animator->currentClip(), c.expectClip) << c.what;
    EXPECT_EQ(animator->IsTriggerSet(c.trigger), c.stillSet) << c.what;
    // A transition is taken before the frame's time is added: the new clip then stands at 0 +
    // 0.25. Without one, the old clip goes on to 0.5 + 0.25 = 0.75.
    EXPECT_FLOAT_EQ(animator->time(), c.restarted ? 0.25f : 0.75f) << c.what;
  }

  // The waiting trigger is used as soon as a clip with a matching transition plays.
  animator->Play("Hide");
  animator->SetTrigger("Reveal");
  animator->Advance(0.1f);
  EXPECT_EQ(animator->currentClip(), "Hide");
  // Play leaves the waiting trigger set, so the next Advance finds the transition from "Idle" and
  // uses it up.
  animator->Play("Idle");
  animator->Advance(0.1f);
  EXPECT_EQ(animator->currentClip(), "Reveal");
  EXPECT_FALSE(animator->IsTriggerSet("Reveal"));
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroFreezesEverything) {
  animator->AddClip(Clip("Idle", true, 10, {{1.0f, "tick"}}));
  animator->AddClip(Clip("Reveal", false, 1));
  animator->AddTransition("Idle", "Reveal", "Reveal");
  events->Listen(*animator, "tick");
  animator->SetSpeed(2);
  animator->Advance(0.25f);
  EXPECT_FLOAT_EQ(animator->time(), 0.5f);
  animator->SetSpeed(0);
  animator->SetTrigger("Reveal");
  // At speed 0 these five seconds count for nothing: time stays at 0.5, the event at 1 s is not
  // reached and the trigger set above is kept.
  for (int i = 0; i < 5; ++i) animator->Advance(1);
  EXPECT_FLOAT_EQ(animator->time(), 0.5f);
  EXPECT_EQ(animator->currentClip(), "Idle") << "a frozen animator takes no transition";
  EXPECT_TRUE(events->seen.empty());
  // Negative speeds are clamped to 0, so a clip can't run backwards.
  animator->SetSpeed(-3);
  EXPECT_EQ(animator->speed(), 0);
  animator->SetSpeed(1);
  // The trigger set while frozen is still waiting and is taken on the first advance with a speed
  // above 0.
  animator->Advance(0.1f);
  EXPECT_EQ(animator->currentClip(), "Reveal");
}

TEST_F(AnimatorTest, UnknownEventNamesAreLoadErrorsAndNeverRun) {
  ObjectRef other = engine.CreateObject("Other");
  EventLog& stranger = other->AddComponent<EventLog>();
  stranger.Listen(*animator, "Shake");  // not a component of the animator's object: refused
  EXPECT_TRUE(log.Contains(
      "Animator on \"Logo\": the handler for event \"Shake\" must come from a component of the same object"));

  // Both events share the time 0.5, with the unhandled one first, to show that a missing handler
  // does not hold back its neighbour.
  animator->AddClip(Clip("Intro", false, 1, {{0.5f, "Shake"}, {0.5f, "Flash"}}));
  events->Listen(*animator, "Flash");
  animator->AddTransition("Intro", "Go", "Missing");
  animator->Advance(1.0f);
  EXPECT_TRUE(log.Contains("Animator on \"Logo\": clip \"Intro\" has event \"Shake\" with no handler"));
  EXPECT_TRUE(
      log.Contains("Animator on \"Logo\": transition \"Intro\" --Go--> \"Missing\" names a clip it does not have"));
  EXPECT_EQ(events->seen, std::vector<std::string>{"Flash"});
  EXPECT_TRUE(stranger.seen.empty());
}

TEST_F(AnimatorTest, HandlerThatRestartsTheClipEndsThatFramesEvents) {
  animator->AddClip(Clip("Loop", true, 1, {{0.2f, "first"}, {0.4f, "second"}}));
  animator->AddEventHandler(*events, "first", [this] {
    events->seen.push_back("first");
    animator->Play("Loop");
  });
  events->Listen(*animator, "second");
  // The frame covers both events, 0.2 and 0.4. The first handler's restart drops the second, and
  // the rest of the 0.5 s is not spent on the restarted clip, so time reads 0.
  animator->Advance(0.5f);
  EXPECT_EQ(events->seen, std::vector<std::string>{"first"});
  EXPECT_EQ(animator->time(), 0.0f);
}

TEST_F(AnimatorTest, AdvancesInTheAnimationPhaseOnceStartedAndThrowingHandlersAreReported) {
  animator->AddClip(Clip("Run", false, 1, {{0.0f, "go"}}));
  // The handler records itself before it throws, so the test can tell that it ran and that the
  // exception was caught and logged without stopping the late steps of the same frame.
  animator->AddEventHandler(*events, "go", [this]() {
    events->seen.push_back("go");
    throw std::runtime_error("boom");
  });
  // Reads the animator's time before and after the animation phase of a single frame.
  struct Probe : Component {
    float seenInUpdate = -1, seenInLate = -1;
    Animator* a = nullptr;
    void OnUpdate() override { seenInUpdate = a->time(); }
    void OnLateUpdate() override { seenInLate = a->time(); }
  };
  Probe& probe = object->AddComponent<Probe>();
  probe.a = animator;
  engine.Step();  // the animator starts in this frame's start phase, then advances in the animation phase
  const float dt = engine.time().deltaTime;
  EXPECT_EQ(probe.seenInUpdate, 0.0f) << "per-frame steps run before the animation phase";
  EXPECT_FLOAT_EQ(probe.seenInLate, dt) << "late steps run after it";
  EXPECT_EQ(events->seen, std::vector<std::string>{"go"});
  EXPECT_TRUE(log.ContainsSubstring("boom"));

  animator->SetEnabled(false);
  engine.Step();
  EXPECT_FLOAT_EQ(animator->time(), dt) << "a disabled animator does not advance";
  animator->SetEnabled(true);
  object->SetActive(false);
  engine.Step();
  EXPECT_FLOAT_EQ(animator->time(), dt) << "nor one on an inactive object";
}

}  // namespace
}  // namespace plat
