// Tweens: timeline and start capture, value kinds, several tweens on one property, control (kill,
// complete, goto, pause, retarget), punch and shake, sequences, and lifetime with scene objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/HasColor.h"
#include "platform/render/HasRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"

namespace plat {
namespace {

using Trace = std::vector<std::string>;

// The callback keeps its own copy of the text but only a reference to the trace, so the trace must
// exist whenever the callback runs. Because entries are appended, comparing the trace checks both
// the order and the number of calls.
std::function<void()> Note(Trace& trace, std::string what) {
  return [&trace, what] { trace.push_back(what); };
}

// A facility driven by a hand-made clock: Frame() advances the clock and runs the tween phase.
struct TweenClock : ::testing::Test {
  // Declared before the tween engine, whose initialiser takes its address; members are built in
  // the order of their declaration.
  FrameTime t;
  TweenEngine tweens{&t, 7};
  float x = 0, y = 0, z = 0;
  Trace trace;

  TweenClock() {
    t.gameTime = 0;
    t.realTimeSinceStart = 0;
    t.frameCount = 0;
  }
  // Moves both clocks first and then runs the tweens, so the pass sees the new time. A negative
  // realDt means that real time moves by dt as well; Frame(0.1, 0.5) moves game time by 0.1 and
  // real time by 0.5.
  void Frame(double dt, double realDt = -1) {
    t.frameCount += 1;
    t.gameTime += dt;
    t.realTimeSinceStart += realDt < 0 ? dt : realDt;
    tweens.Update(t);
  }
  void Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Linear replaces the default ease so that expected values follow by plain proportion: start +
  // (to - start) * elapsed / duration. The builder is returned unfinished, and tests chain delays,
  // loops or callbacks onto it.
  TweenBuilder TweenX(float to, float duration) {
    return Tweens::Float([this] { return x; }, [this](float v) { x = v; }, to, duration).Ease(Ease::Linear);
  }
  TweenBuilder TweenY(float to, float duration) {
    return Tweens::Float([this] { return y; }, [this](float v) { y = v; }, to, duration).Ease(Ease::Linear);
  }
  TweenBuilder TweenZ(float to, float duration) {
    return Tweens::Float([this] { return z; }, [this](float v) { z = v; }, to, duration).Ease(Ease::Linear);
  }
};

// --- Timeline ------------------------------------------------------------------------------------

TEST_F(TweenClock, RunsFromItsCreationFrameAndEndsExactlyOnce) {
  // From 3 to 11 in one second is 8 units, so each quarter second adds 2 and the frames read 5, 7,
  // 9 and 11.
  x = 3;
  TweenHandle h = TweenX(11, 1.0f).OnStart(Note(trace, "start")).OnComplete(Note(trace, "done"));
  int updates = 0;
  // Its setter ignores the value and only counts calls, which shows how often a tween is evaluated
  // over its life.
  TweenHandle counter = Tweens::Float([] { return 0.0f; }, [&](float) { ++updates; }, 1, 1.0f);
  ASSERT_TRUE(Tweens::IsActive(h));

  tweens.Update(t);  // the tween phase of the creation frame: elapsed 0 applies the start
  EXPECT_EQ(x, 3);
  EXPECT_EQ(trace, Trace{"start"});
  const float expected[] = {5, 7, 9, 11};
  for (float e : expected) {
    Frame(0.25);
    EXPECT_FLOAT_EQ(x, e);
  }
  EXPECT_EQ(x, 11);
  EXPECT_EQ(trace, (Trace{"start", "done"}));
  EXPECT_FALSE(Tweens::IsActive(h));
  // Further frames after the end must neither call the setter again nor repeat the completion.
  Frames(3, 0.25);
  EXPECT_EQ(trace, (Trace{"start", "done"}));
  EXPECT_EQ(updates, 5);  // creation frame plus four
  EXPECT_FALSE(Tweens::IsActive(counter));
}

TEST_F(TweenClock, DefaultEaseIsOutQuadAndCodesSelectEases) {
  float a = 0, b = 0, c = 0, d = 0;
  Tweens::Float([&] { return a; }, [&](float v) { a = v; }, 1, 1.0f);
  Tweens::Float([&] { return b; }, [&](float v) { b = v; }, 1, 1.0f).Ease(0);
  Tweens::Float([&] { return c; }, [&](float v) { c = v; }, 1, 1.0f).Ease(5);  // InQuad
  Tweens::Float([&] { return d; }, [&](float v) { d = v; }, 1, 1.0f).Curve(HermiteCurve{{0, 0, 0, 0}, {1, 1, 0, 0}});
  Frame(0.25);
  // At a quarter of the way, OutQuad gives 1 - 0.75 * 0.75 = 0.4375 and InQuad gives 0.25 * 0.25 =
  // 0.0625. The curve with flat tangents gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. Code 0 behaves
  // like setting no ease.
  EXPECT_FLOAT_EQ(a, 0.4375f);
  EXPECT_FLOAT_EQ(b, 0.4375f);
  EXPECT_FLOAT_EQ(c, 0.0625f);
  EXPECT_FLOAT_EQ(d, 0.15625f);
}

TEST_F(TweenClock, ZeroDurationAppliesTheEndAtItsFirstEvaluation) {
  TweenX(4, 0).OnComplete(Note(trace, "done"));
  // No time has passed yet, but a length of 0 is already used up at elapsed 0, so value and
  // completion arrive in the same pass.
  tweens.Update(t);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(trace, Trace{"done"});
}

TEST_F(TweenClock, TweenCreatedDuringThePassWaitsForTheNextPass) {
  TweenX(1, 0.5f).OnComplete([&] {
    // Even with no duration, the new tween is not evaluated within the pass that created it. That
    // is why "first" is recorded before "second" and y is still 0 after the first frame.
    TweenY(2, 0).OnComplete(Note(trace, "second"));
    trace.push_back("first");
  });
  Frame(0.5);
  EXPECT_EQ(trace, Trace{"first"});
  EXPECT_EQ(y, 0);
  Frame(0.25);
  EXPECT_EQ(trace, (Trace{"first", "second"}));
  EXPECT_EQ(y, 2);
}

TEST_F(TweenClock, RealTimeTweensIgnoreTheGameClock) {
  TweenX(1, 1.0f).RealTime();
  TweenY(1, 1.0f);
  Frame(0.1, 0.5);  // a hitch: game time clamped, real time not
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.1f);
}

// --- Values --------------------------------------------------------------------------------------

TEST_F(TweenClock, IntStepsRoundHalvesAwayFromZeroAndEndExactly) {
  struct Case {
    int to;
    Ease ease;
    // On the way to 4 the raw values are 0.5, 1, 1.5, 2 and so on; halves go up to 1 and 2, which
    // gives the repeated pairs. The row to -4 mirrors them. An empty list means that only the end
    // and the peak are checked.
    std::vector<int> expected;  // one value per 1/8 s
  };
  const Case cases[] = {
      {4, Ease::Linear, {1, 1, 2, 2, 3, 3, 4, 4}},
      {-4, Ease::Linear, {-1, -1, -2, -2, -3, -3, -4, -4}},
      {10, Ease::OutBack, {}},  // overshoots past 10 on the way
  };
  for (const Case& c : cases) {
    int value = 0;
    std::vector<int> seen;
    Tweens::Int([&] { return value; },
                [&](int v) {
                  value = v;
                  seen.push_back(v);
                },
                c.to, 1.0f)
        .Ease(c.ease);
    // An eighth of a second is exact in binary, so eight frames add up to exactly 1 and the last
    // one lands on the end.
    Frames(8, 0.125);
    ASSERT_EQ(seen.size(), 8u) << c.to;
    if (!c.expected.empty()) {
      EXPECT_EQ(seen, c.expected) << c.to;
    }
    EXPECT_EQ(seen.back(), c.to);
    if (c.ease == Ease::OutBack) {
      // OutBack runs about a tenth past its target: at 5/8 s the raw value is near 10.97, which
      // rounds to 11, before it settles back to 10.
      EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 11);
    }
  }
}

TEST_F(TweenClock, SeveralTweensOnOnePropertyApplyInCreationOrder) {
  // Plain tweens: nothing is replaced, the newest applies last, both complete.
  TweenX(10, 1.0f).OnComplete(Note(trace, "older"));
  TweenX(20, 1.0f).OnComplete(Note(trace, "newer"));
  // The newer tween captures its start in this pass, after the older one has written, so it moves
  // from 5 towards 20: 5 + 15 * 0.5 = 12.5.
  Frame(0.5);
  // The older one writes 5; the newer one captured that and moves half way to 20.
  EXPECT_FLOAT_EQ(x, 12.5f);
  // Both end in this pass. The older tween writes 10 and the newer one then writes 20, so the last
  // writer decides the value.
  Frame(0.5);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(trace, (Trace{"older", "newer"}));
}

TEST_F(TweenClock, BlendableRelativeTweensAddUp) {
  x = 5;
  // A blendable tween adds only its own change since its last step instead of writing an absolute
  // value, so several can share a property and outside changes survive.
  TweenX(1, 0.5f).Relative().Blendable();
  TweenX(2, 1.0f).Relative().Blendable();
  Frame(0.25);
  EXPECT_NEAR(x, 6.0f, 1e-5f);  // 5 + 0.5 + 0.5
  x += 100;                     // someone else moves it too: blending keeps that
  Frame(0.25);
  // After half a second the first tween has added its whole 1 and the second has added 1 of its 2:
  // 5 + 1 + 1 + 100 = 107. The second then adds its last 1, which makes 108.
  EXPECT_NEAR(x, 107.0f, 1e-5f);
  Frames(2, 0.25);
  EXPECT_NEAR(x, 108.0f, 1e-5f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenClock, RelativeEndIsTakenFromTheCapturedStart) {
  x = 2;
  TweenX(3, 1.0f).Relative().Delay(0.5f);
  Frame(0.25);
  x = 10;  // still in the delay: the start is not captured yet
  // The delay is used up exactly here: the start is captured as 10 with no progress yet. The
  // relative end is therefore 10 + 3 = 13, not 2 + 3.
  Frame(0.25);
  EXPECT_EQ(x, 10);
  Frames(4, 0.25);
  EXPECT_EQ(x, 13);
}

// --- Control -------------------------------------------------------------------------------------

TEST_F(TweenClock, KillStopsSilentlyCompleteJumpsToTheEndOnce) {
  TweenHandle killed = TweenX(8, 1.0f).OnUpdate(Note(trace, "x step")).OnComplete(Note(trace, "x done"));
  TweenHandle completed = TweenY(8, 1.0f).OnComplete(Note(trace, "y done"));
  Frame(0.5);
  // Drops the step notes made so far, so that what follows shows only what Kill and Complete
  // cause.
  trace.clear();

  EXPECT_TRUE(Tweens::Kill(killed));
  // Once the tween has ended its handle no longer controls anything: a second Kill or Complete
  // reports false and fires no callback.
  EXPECT_FALSE(Tweens::Kill(killed));
  EXPECT_TRUE(Tweens::Complete(completed));
  EXPECT_EQ(y, 8);
  EXPECT_EQ(trace, Trace{"y done"});
  EXPECT_FALSE(Tweens::Complete(completed));
  EXPECT_FALSE(Tweens::IsActive(killed));
  EXPECT_FALSE(Tweens::IsActive(completed));

  Frames(4, 0.25);
  EXPECT_EQ(x, 4);  // stays where the kill left it
  EXPECT_EQ(trace, Trace{"y done"});
}

// A finite count ends as its last loop would: two yoyo loops finish back at 0, three finish at 8.
// An endless tween has no last loop, so the one being played counts: at 1.5 s a yoyo is going back
// and ends at 0, at 2.25 s it is going forward and ends at 8.
TEST_F(TweenClock, CompleteWithLoopsEndsInTheStateAfterTheLastLoop) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    double playFor;
    float expected;
  };
  const Case cases[] = {
      {"restart x3", 3, LoopType::Restart, 0.5, 8},
      {"yoyo x2 ends at the start", 2, LoopType::Yoyo, 0.5, 0},
      {"yoyo x3", 3, LoopType::Yoyo, 1.5, 8},
      {"endless yoyo, backward loop is the last", -1, LoopType::Yoyo, 1.5, 0},
      {"endless yoyo, forward loop is the last", -1, LoopType::Yoyo, 2.25, 8},
      {"endless restart", -1, LoopType::Restart, 2.5, 8},
      {"not started yet", 2, LoopType::Yoyo, 0, 0},
  };
  for (const Case& c : cases) {
    x = 0;
    int done = 0;
    TweenHandle h = TweenX(8, 1.0f).Loops(c.loops, c.type).OnComplete([&] { ++done; });
    // A playFor of 0 runs no frame, so that row completes a tween that has never been evaluated.
    if (c.playFor > 0) Frame(c.playFor);
    EXPECT_TRUE(Tweens::Complete(h)) << c.name;
    EXPECT_EQ(x, c.expected) << c.name;
    EXPECT_EQ(done, 1) << c.name;
    // A completed tween must not write again or complete twice, so one more frame has to leave the
    // value as it is.
    Frame(0.25);
    EXPECT_EQ(x, c.expected) << c.name;
  }
}

TEST_F(TweenClock, LoopsPlayRestartAndYoyo) {
  float a = 0, b = 0;
  TweenHandle restart =
      Tweens::Float([&] { return a; }, [&](float v) { a = v; }, 8, 1.0f).Ease(Ease::Linear).Loops(2, LoopType::Restart);
  TweenHandle yoyo =
      Tweens::Float([&] { return b; }, [&](float v) { b = v; }, 8, 1.0f).Ease(Ease::InQuad).Loops(2, LoopType::Yoyo);
  // The duration covers the loops as well: two loops of one second. An endless tween reports
  // infinity.
  EXPECT_EQ(Tweens::Duration(restart), 2.0f);
  Frames(5, 0.25);  // 1.25 s: second loop, a quarter in
  EXPECT_FLOAT_EQ(a, 2);
  EXPECT_FLOAT_EQ(b, 8 * 0.5625f);  // backwards: the ease of 0.75
  // Reaches 2 s, the end of both. The restarting tween stops at its target, while the yoyo tween
  // has come back to its start.
  Frames(3, 0.25);
  EXPECT_EQ(a, 8);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(Tweens::IsActive(restart));
  EXPECT_FALSE(Tweens::IsActive(yoyo));

  TweenHandle endless = TweenX(1, 1.0f).Loops(-1);
  EXPECT_EQ(Tweens::Duration(endless), std::numeric_limits<float>::infinity());
  Frames(40, 0.25);
  EXPECT_TRUE(Tweens::IsActive(endless));
}

TEST_F(TweenClock, PausePlayGotoAndElapsed) {
  // Loops without a type restart: at 1.25 s the value is 2, where a yoyo would be on its way back
  // at 6.
  TweenHandle h = TweenX(8, 1.0f).Loops(2).OnComplete(Note(trace, "done"));
  Frame(0.25);
  EXPECT_FLOAT_EQ(Tweens::Elapsed(h), 0.25f);

  EXPECT_TRUE(Tweens::Pause(h));
  EXPECT_FALSE(Tweens::IsPlaying(h));
  EXPECT_TRUE(Tweens::IsActive(h));
  // Time that passes during a pause is not made up for later: after Play the tween goes on from
  // 0.25 s.
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(x, 2);
  EXPECT_FLOAT_EQ(Tweens::Elapsed(h), 0.25f);

  EXPECT_TRUE(Tweens::Play(h));
  Frame(0.25);
  EXPECT_FLOAT_EQ(x, 4);
  EXPECT_FLOAT_EQ(Tweens::Elapsed(h), 0.5f);

  // Positions count from the start of the first loop, so 1.25 s is a quarter into the second one
  // and x is 8 * 0.25 = 2.
  EXPECT_TRUE(Tweens::Goto(h, 1.25f));  // applies at once and stays paused
  EXPECT_FLOAT_EQ(x, 2);
  EXPECT_FALSE(Tweens::IsPlaying(h));
  Frame(0.25);
  EXPECT_FLOAT_EQ(x, 2);

  // The third argument lets it play on from the new position: 0.75 s gives 6, and the next half
  // second carries it into the second loop.
  EXPECT_TRUE(Tweens::Goto(h, 0.75f, true));
  EXPECT_FLOAT_EQ(x, 6);
  Frame(0.5);
  EXPECT_FLOAT_EQ(x, 2);  // 1.25 s: a quarter into the second loop
  EXPECT_TRUE(trace.empty());

  // The whole run is 2 s long, so 5 s is taken as its end: the value goes to 8, and the completion
  // fires from within this call.
  EXPECT_TRUE(Tweens::Goto(h, 5.0f));  // beyond the end: finished
  EXPECT_EQ(x, 8);
  EXPECT_EQ(trace, Trace{"done"});
  EXPECT_FALSE(Tweens::IsActive(h));
}

TEST_F(TweenClock, RetargetStartsFromTheCurrentValue) {
  TweenHandle h = TweenX(8, 1.0f).OnComplete(Note(trace, "done"));
  Frame(0.5);
  ASSERT_FLOAT_EQ(x, 4);
  // The new run starts from the present 4, not from the original 0, and its clock restarts: half
  // way through the new 0.5 s, x is 2. The completion callback set earlier stays attached and
  // fires at the new end.
  EXPECT_TRUE(Tweens::Retarget(h, 0.0f, 0.5f));
  EXPECT_FLOAT_EQ(Tweens::Elapsed(h), 0);
  EXPECT_FLOAT_EQ(Tweens::Duration(h), 0.5f);
  Frame(0.25);
  EXPECT_FLOAT_EQ(x, 2);
  Frame(0.25);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(trace, Trace{"done"});
  EXPECT_FALSE(Tweens::Retarget(h, 1.0f, 1.0f));
}

TEST_F(TweenClock, ControlFromInsideOwnCallbacks) {
  // Kill from its own step: no completion. Complete from its own step: one completion, at the end.
  // Retarget from its own step: the step's remaining work is dropped, the new timeline goes on.
  TweenHandle a, b, c;
  a = TweenX(8, 1.0f).OnUpdate([&] { Tweens::Kill(a); }).OnComplete(Note(trace, "a done"));
  b = TweenY(8, 1.0f).OnUpdate([&] { Tweens::Complete(b); }).OnComplete(Note(trace, "b done"));
  bool retargeted = false;
  c = TweenZ(8, 1.0f)
          .OnUpdate([&] {
            // Retargeting at each step would restart the timeline each time and it would never
            // reach its end, so the flag allows it once.
            if (!retargeted) {
              retargeted = true;
              Tweens::Retarget(c, -4.0f, 0.5f);
            }
          })
          .OnComplete(Note(trace, "c done"));
  Frame(0.25);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(trace, Trace{"b done"});
  // The retargeted tween has a fresh 0.5 s, which these two frames use up. Its target is now -4,
  // and its original completion callback fires once.
  Frames(2, 0.25);
  EXPECT_EQ(z, -4);
  EXPECT_EQ(trace, (Trace{"b done", "c done"}));
}

TEST_F(TweenClock, ExceptionInACallbackIsLoggedAndThePhaseGoesOn) {
  LogCapture log;
  TweenX(8, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
  TweenY(8, 1.0f);
  // The value is written before the step callback runs, so x still reaches 4 although the callback
  // throws. The second tween follows in the same pass, and a single frame logs a single error.
  Frame(0.5);
  EXPECT_FLOAT_EQ(x, 4);
  EXPECT_FLOAT_EQ(y, 4);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("boom"));
}

// --- Sequences -----------------------------------------------------------------------------------

TEST_F(TweenClock, SequencePlacesItemsAndCompletesOnce) {
  // A: x over [0, 1]; cb1 at 1; B joined at 1: y over [1, 1.5]; interval to 2; cb2 at 2; C: z over [2, 3].
  TweenHandle seq = Tweens::Sequence()
                        .Append(TweenX(1, 1.0f).OnComplete(Note(trace, "A")))
                        .AppendCallback(Note(trace, "cb1"))
                        .Join(TweenY(1, 0.5f).OnComplete(Note(trace, "B")))
                        .AppendInterval(0.5f)
                        .AppendCallback(Note(trace, "cb2"))
                        .Append(TweenZ(1, 1.0f).OnComplete(Note(trace, "C")))
                        .OnComplete(Note(trace, "sequence"));
  // Callbacks take no time. The first tween ends at 1, the joined one at 1.5, the interval runs on
  // from there to 2, and the last tween adds one more second.
  EXPECT_EQ(Tweens::Duration(seq), 3.0f);
  EXPECT_EQ(tweens.ActiveCount(), 1u);  // one handle for the whole timeline

  Frame(0.5);
  EXPECT_FLOAT_EQ(x, 0.5f);
  // At exactly 1 s the first tween ends, the callback placed there fires, and the joined tween
  // begins with no progress, so y is still 0.
  Frame(0.5);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(trace, (Trace{"A", "cb1"}));
  Frame(0.25);
  EXPECT_FLOAT_EQ(y, 0.5f);
  // One frame goes from 1.25 s to 2 s and crosses the end of the joined tween and the second
  // callback. Both fire, in timeline order.
  Frame(0.75);
  EXPECT_EQ(trace, (Trace{"A", "cb1", "B", "cb2"}));
  EXPECT_EQ(z, 0);
  Frame(1.0);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(trace, (Trace{"A", "cb1", "B", "cb2", "C", "sequence"}));
  EXPECT_FALSE(Tweens::IsActive(seq));
}

TEST_F(TweenClock, CompletingASequenceFiresWhatItJumpsOverInOrder) {
  // Assigned inside the Append call below, which keeps a handle to the inner tween while also
  // handing it to the sequence.
  TweenHandle inner;
  TweenHandle seq = Tweens::Sequence()
                        .Append(TweenX(1, 1.0f).OnComplete(Note(trace, "A")))
                        .AppendCallback(Note(trace, "cb1"))
                        .Append(inner = TweenY(1, 1.0f).OnComplete(Note(trace, "B")))
                        .AppendCallback(Note(trace, "cb2"))
                        .OnComplete(Note(trace, "sequence"));
  Frame(0.5);
  // Tweens inside a sequence are driven by it alone.
  EXPECT_FALSE(Tweens::Kill(inner));
  EXPECT_FALSE(Tweens::Complete(inner));
  // From 0.5 s this jumps to the end. The inner completions and callbacks on the way fire in
  // timeline order, and the sequence's own completion comes last.
  EXPECT_TRUE(Tweens::Complete(seq));
  EXPECT_EQ(trace, (Trace{"A", "cb1", "B", "cb2", "sequence"}));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
  Frame(1.0);
  EXPECT_EQ(trace.size(), 5u);
}

TEST_F(TweenClock, SequenceLoopsRewindItsTweens) {
  int done = 0;
  Tweens::Sequence()
      .Append(TweenX(1, 1.0f))
      .Append(TweenX(2, 1.0f))
      .AppendCallback(Note(trace, "end of loop"))
      .Loops(2, LoopType::Restart)
      .OnComplete([&] { ++done; });
  // One loop lasts 2 s. The second tween captured 1, where the first one ended, so at 1.5 s x is 1
  // + (2 - 1) * 0.5.
  Frame(1.5);
  EXPECT_FLOAT_EQ(x, 1.5f);
  // The loop's callback fires as the frame crosses 2 s. The first tween then plays again from the
  // 0 it captured at the beginning, not from the 2 that x had reached.
  Frame(1.0);  // 2.5 s: second loop, half way through the first tween again
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_EQ(trace, Trace{"end of loop"});
  Frame(1.5);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(trace, (Trace{"end of loop", "end of loop"}));
  EXPECT_EQ(done, 1);
}

TEST_F(TweenClock, YoyoSequencePlaysBackwards) {
  // One pass lasts 2 s, so during the second loop the state at time t equals that at 4 - t: 2.5 s
  // looks like 1.5 s, 3.5 s like 0.5 s, and 4 s like the very start.
  Tweens::Sequence().Append(TweenX(1, 1.0f)).Append(TweenY(1, 1.0f)).Loops(2, LoopType::Yoyo);
  Frame(1.5);
  EXPECT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 0.5f);
  Frame(1.0);  // 2.5 s: backwards, half way back through the second tween
  EXPECT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 0.5f);
  Frame(1.0);  // 3.5 s: the second tween is back at its start, the first half way
  EXPECT_EQ(y, 0);
  EXPECT_FLOAT_EQ(x, 0.5f);
  Frame(0.5);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenClock, StartedTweensCannotJoinASequence) {
  LogCapture log;
  TweenHandle running = TweenX(1, 1.0f);
  Frame(0.25);
  TweenHandle seq = Tweens::Sequence().Append(running).AppendInterval(0.5f);
  // Only the interval counts: the tween that had already run was left out. It keeps playing on its
  // own, and the log tells of the refusal.
  EXPECT_EQ(Tweens::Duration(seq), 0.5f);
  EXPECT_TRUE(Tweens::IsActive(running));
  EXPECT_TRUE(log.ContainsSubstring("not added to the sequence"));
}

// --- Scene objects -------------------------------------------------------------------------------

class Tint final : public Component, public HasColor {
 public:
  // Stores what the tween writes without rounding or clamping, so tests can compare the colour
  // exactly.
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  Color color{1, 1, 1, 1};
};

class Rect final : public Component, public HasRect {
 public:
  Vec2 GetAnchoredPosition() const override { return pos; }
  void SetAnchoredPosition(Vec2 p) override { pos = p; }
  Vec2 GetSize() const override { return size; }
  void SetSize(Vec2 s) override { size = s; }
  // Tests use these starting values as the rest position, so changing them means changing the
  // expectations as well.
  Vec2 pos{1, 2};
  Vec2 size{100, 50};
};

// A headless engine: fixed 1/64 s frames, tweens in phase 8.
struct TweenScene : ::testing::Test {
  // Declared before the object pointer, whose initialiser creates the object in this engine.
  Engine engine;
  Object* obj = engine.CreateObject("Thing").get();
  Trace trace;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
};

// The Tweens functions take no engine argument, so scene tests rely on the current facility being
// the one that this engine steps.
TEST_F(TweenScene, FacilityBelongsToTheEngine) { EXPECT_EQ(&TweenEngine::Current(), &engine.tweens()); }

TEST_F(TweenScene, StartValueIsCapturedAtTheFirstEvaluationAfterTheDelay) {
  TweenHandle h = Tweens::LocalMoveX(obj, 10, 0.5f).Delay(0.2f).Ease(Ease::Linear).OnStart(Note(trace, "start"));
  Frames(6);
  obj->transform().SetLocalPosition({4, 1, 0});  // moved by someone else during the delay
  Frames(6);                                     // 12/64 s: still waiting
  EXPECT_EQ(obj->transform().localPosition().x, 4);
  EXPECT_TRUE(trace.empty());
  Frames(1);  // 13/64 s: starts from 4 and already applies (13/64 - 0.2) / 0.5
  // Time beyond the delay is not lost. 13/64 s is 0.203125 s, which leaves 0.003125 s of the 0.5
  // s, so p is 0.00625 and x is 4 + 6 * 0.00625 = 4.0375.
  const float p = (13.0f / 64.0f - 0.2f) / 0.5f;
  EXPECT_NEAR(obj->transform().localPosition().x, 4 + 6 * p, 1e-5f);
  EXPECT_EQ(obj->transform().localPosition().y, 1);
  EXPECT_EQ(trace, Trace{"start"});
  Frames(32);  // 45/64 s > 0.7 s
  EXPECT_EQ(obj->transform().localPosition().x, 10);
  EXPECT_FALSE(Tweens::IsActive(h));
  EXPECT_EQ(trace, Trace{"start"});
}

// The rows share one object and run in order, and a check often includes what earlier rows left
// behind: after MoveX, y is still the 3 set by the first row. Moving or removing a row changes the
// later expectations.
TEST_F(TweenScene, TransformRectAndColourOperations) {
  Object* parent = engine.CreateObject("Parent").get();
  // With the parent at x 10 and a scale of 2, world x is 10 + 2 * local x. A move to world (14, 6,
  // 5) must therefore end at local (2, 3, 5), and world x 20 at local x 5.
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  obj->SetParent(parent, false);
  obj->transform().SetLocalPosition({1, 1, 5});
  Tint& tint = obj->AddComponent<Tint>();
  Rect& rect = obj->AddComponent<Rect>();
  Transform& tr = obj->transform();

  struct Case {
    const char* name;
    // A function rather than a finished builder, so that each tween is created when its row runs
    // and starts from the values the earlier rows left.
    std::function<TweenBuilder()> start;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"Move (world)",
       [&] {
         return Tweens::Move(obj, {14, 6, 5}, 0.25f);
       },
       [&] {
         EXPECT_EQ(tr.localPosition(), (Vec3{2, 3, 5}));
       }},
      {"MoveX", [&] { return Tweens::MoveX(obj, 20, 0.25f); },
       [&] {
         EXPECT_EQ(tr.localPosition(), (Vec3{5, 3, 5}));
       }},
      {"MoveY", [&] { return Tweens::MoveY(obj, 0, 0.25f); },
       [&] {
         EXPECT_EQ(tr.localPosition(), (Vec3{5, 0, 5}));
       }},
      {"LocalMove",
       [&] {
         return Tweens::LocalMove(obj, {7, 8, 9}, 0.25f);
       },
       [&] {
         EXPECT_EQ(tr.localPosition(), (Vec3{7, 8, 9}));
       }},
      {"LocalMoveX", [&] { return Tweens::LocalMoveX(tr, -1, 0.25f); },
       [&] {
         // This row passes a transform, the next one a reference from ref(), and the others an
         // object pointer: these forms have to reach the same property.
         EXPECT_EQ(tr.localPosition(), (Vec3{-1, 8, 9}));
       }},
      {"LocalMoveY", [&] { return Tweens::LocalMoveY(obj->ref(), -2, 0.25f); },
       [&] {
         EXPECT_EQ(tr.localPosition(), (Vec3{-1, -2, 9}));
       }},
      {"LocalRotate keeps -360",
       [&] {
         return Tweens::LocalRotate(obj, {0, 0, -360}, 0.25f);
       },
       [&] {
         // Angles are not reduced to a single turn, otherwise a full spin would end where it began
         // and show no movement. The relative row continues from here: -360 + 500 = 140.
         EXPECT_EQ(tr.localEulerAngles(), (Vec3{0, 0, -360}));
       }},
      {"relative 500 spin",
       [&] {
         return Tweens::LocalRotate(obj, {0, 0, 500}, 0.25f).Relative();
       },
       [&] { EXPECT_EQ(tr.localEulerAngles().z, 140); }},
      {"Scale uniform", [&] { return Tweens::Scale(obj, 0.5f, 0.25f); },
       [&] {
         EXPECT_EQ(tr.localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
       }},
      {"Scale vector",
       [&] {
         return Tweens::Scale(obj, {3, 2, 1}, 0.25f);
       },
       [&] {
         EXPECT_EQ(tr.localScale(), (Vec3{3, 2, 1}));
       }},
      {"AnchorPos",
       [&] {
         return Tweens::AnchorPos(&rect, {30, 40}, 0.25f);
       },
       [&] {
         EXPECT_EQ(rect.pos, (Vec2{30, 40}));
       }},
      {"AnchorPosX", [&] { return Tweens::AnchorPosX(&rect, -5, 0.25f); },
       [&] {
         EXPECT_EQ(rect.pos, (Vec2{-5, 40}));
       }},
      {"AnchorPosY", [&] { return Tweens::AnchorPosY(&rect, 7, 0.25f); },
       [&] {
         EXPECT_EQ(rect.pos, (Vec2{-5, 7}));
       }},
      {"Size",
       [&] {
         return Tweens::Size(&rect, {3600, 3600}, 0.25f);
       },
       [&] {
         EXPECT_EQ(rect.size, (Vec2{3600, 3600}));
       }},
      {"Color",
       [&] {
         return Tweens::Color(&tint, {1, 0, 0, 0.5f}, 0.25f);
       },
       [&] {
         EXPECT_EQ(tint.color, (Color{1, 0, 0, 0.5f}));
       }},
      {"Fade keeps the colour", [&] { return Tweens::Fade(&tint, 0.0f, 0.25f); },
       [&] {
         // Fade touches only alpha; the red comes from the Color row before it.
         EXPECT_EQ(tint.color, (Color{1, 0, 0, 0}));
       }},
  };
  for (const Case& c : cases) {
    TweenHandle h = c.start();
    ASSERT_FALSE(h.IsEmpty()) << c.name;
    // 20 frames are 0.3125 s, enough for each 0.25 s tween to finish before the next row begins.
    Frames(20);
    EXPECT_FALSE(Tweens::IsActive(h)) << c.name;
    c.check();
  }
}

TEST_F(TweenScene, PunchFollowsItsSwingsAndEndsExactlyAtTheStart) {
  struct Case {
    float elasticity;
    int frame;  // of 64 per second
    float expectedX;
  };
  // P = (2, 0, 0), vibrato 2, one second: a full swing out, then a half-size backswing.
  const Case cases[] = {
      {0.5f, 16, 2.0f},   // k = 0, peak
      {0.5f, 48, -0.5f},  // k = 1: (1 - 1/2) * -0.5 * 2
      {3.0f, 48, -1.0f},  // elasticity clamps to 1
      {0.0f, 48, 0.0f},   // no backswing
      {0.5f, 64, 0.0f},   // the end: exactly the start
  };
  for (const Case& c : cases) {
    // A row may stop in mid-swing, and Kill leaves the object where it is, so the rest position is
    // set anew for each row.
    obj->transform().SetLocalPosition({1, 1, 1});
    // The ease must have no effect on a punch. If InQuad were applied, frame 16 would stand at a
    // sixteenth of the motion instead of a quarter and would miss the peak.
    TweenHandle h = Tweens::PunchPosition(obj, {2, 0, 0}, 1.0f, 2, c.elasticity).Ease(Ease::InQuad);  // no ease
    Frames(c.frame);
    EXPECT_NEAR(obj->transform().localPosition().x, 1 + c.expectedX, 1e-5f) << c.elasticity << " @" << c.frame;
    Tweens::Kill(h);
  }
  // Frames that never land on the end still finish exactly where each punch began.
  obj->transform().SetLocalScale({1.5f, 1.5f, 1});
  obj->transform().SetLocalEulerAngles({0, 0, 33});
  obj->transform().SetLocalPosition({0.1f, 0.2f, 0.3f});
  // 0.21 s is 13.44 frames, so no frame falls on the end: the 13th is before it and the 14th after
  // it.
  Tweens::PunchScale(obj, {0.2f, 0.2f, 0.2f}, 0.21f, 10, 1);
  Tweens::PunchRotation(obj, {0, 0, 30}, 0.21f, 10, 1);
  Tweens::PunchPosition(obj, {0, 20, 0}, 0.21f, 10, 1);
  Frames(5);
  EXPECT_NE(obj->transform().localPosition().y, 0.2f);
  Frames(20);
  // Compared without a tolerance: the end must put back the captured start itself, not a sum of
  // offsets that carries rounding errors.
  EXPECT_EQ(obj->transform().localScale(), (Vec3{1.5f, 1.5f, 1}));
  EXPECT_EQ(obj->transform().localEulerAngles(), (Vec3{0, 0, 33}));
  EXPECT_EQ(obj->transform().localPosition(), (Vec3{0.1f, 0.2f, 0.3f}));
}

TEST_F(TweenScene, PunchAnchorPosEndsAtTheStart) {
  Rect& rect = obj->AddComponent<Rect>();
  Tweens::PunchAnchorPos(&rect, {0, 20}, 0.2f, 10, 1);
  Frames(6);
  EXPECT_NE(rect.pos, (Vec2{1, 2}));
  // Frame 16 is past the end at 12.8 frames, so the position must be exactly the one that Rect
  // starts with.
  Frames(10);
  EXPECT_EQ(rect.pos, (Vec2{1, 2}));
}

TEST_F(TweenScene, ShakeVisitsFadingTargetsAndEndsExactlyAtTheStart) {
  const Vec3 rest{1, 2, 3};
  obj->transform().SetLocalPosition(rest);
  // One second, 4 shakes per second: 4 segments, targets at 16, 32 and 48 frames, then rest.
  // Randomness 0: each target lies exactly opposite the previous one.
  Tweens::ShakePosition(obj, 1.0f, Vec3{2, 3, 0}, 4, 0, true);
  Frames(8);
  const Vec3 half = obj->transform().localPosition() - rest;
  Frames(8);
  const Vec3 o0 = obj->transform().localPosition() - rest;
  // Frame 8 is half way through the first segment, so the offset must be half of the first target:
  // the motion between targets is linear.
  EXPECT_NEAR(half.x, o0.x / 2, 1e-5f);
  EXPECT_NEAR(half.y, o0.y / 2, 1e-5f);
  // The direction is random, so the test checks the length instead: scaled by the strengths 2 and
  // 3, the first target must lie on the unit circle, which means full strength.
  EXPECT_NEAR(std::pow(o0.x / 2, 2) + std::pow(o0.y / 3, 2), 1.0f, 1e-5f);
  Frames(16);
  const Vec3 o1 = obj->transform().localPosition() - rest;
  // The strength fades in thirds. The second target lies opposite the first at 2/3 of its size,
  // and the third is back on the first side at 1/3.
  EXPECT_NEAR(o1.x, -o0.x * 2 / 3, 1e-5f);
  EXPECT_NEAR(o1.y, -o0.y * 2 / 3, 1e-5f);
  Frames(16);
  const Vec3 o2 = obj->transform().localPosition() - rest;
  EXPECT_NEAR(o2.x, o0.x / 3, 1e-5f);
  EXPECT_NEAR(o2.y, o0.y / 3, 1e-5f);
  EXPECT_EQ(obj->transform().localPosition().z, rest.z);
  Frames(16);
  EXPECT_EQ(obj->transform().localPosition(), rest);
}

TEST_F(TweenScene, ShakeRotationAndUnevenDurationsEndAtTheStart) {
  obj->transform().SetLocalEulerAngles({0, 0, 10});
  obj->transform().SetLocalPosition({5, 5, 0});
  Tweens::ShakeRotation(obj, 0.8f, {0, 0, 15}, 10, 90, true);
  Tweens::ShakePosition(obj, 0.2f, 1.4f, 20, 90, false);
  Frames(3);
  EXPECT_NE(obj->transform().localPosition(), (Vec3{5, 5, 0}));
  EXPECT_EQ(obj->transform().localPosition().z, 0);  // a float strength shakes x and y only
  EXPECT_EQ(obj->transform().localEulerAngles().x, 0);
  // The shakes last 51.2 and 12.8 frames, so neither ends on a frame. After 63 frames both are
  // over and must have restored their starts exactly.
  Frames(60);
  EXPECT_EQ(obj->transform().localEulerAngles(), (Vec3{0, 0, 10}));
  EXPECT_EQ(obj->transform().localPosition(), (Vec3{5, 5, 0}));
}

TEST(TweenShakeSeed, DrawsComeFromTheFacilityGeneratorSeededByTheEngine) {
  // Builds a separate engine for each call, so the only thing that differs between two results is
  // the seed.
  auto offsetAfter = [](std::uint64_t seed) {
    EngineConfig config;
    config.seed = seed;
    Engine engine(config);
    Object* o = engine.CreateObject("Camera").get();
    const Random::State game = EngineRandom().SaveState();
    Tweens::ShakePosition(o, 1.0f, 1.0f, 10, 90, true);
    for (int i = 0; i < 7; ++i) engine.Step();
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a lambda that returns one.
    EXPECT_EQ(EngineRandom().SaveState(), game);  // the game's draws are untouched
    return o->transform().localPosition();
  };
  const Vec3 a = offsetAfter(5);
  // The same seed must give the same offset to the last bit, and another seed a different one.
  // Stepping only 7 of 64 frames stops the shake while it is still away from rest.
  EXPECT_EQ(offsetAfter(5), a);
  EXPECT_NE(offsetAfter(6), a);
}

// --- Kill by target and lifetime -----------------------------------------------------------------

TEST_F(TweenScene, KillTweensActsOnExactlyThatTarget) {
  Tint& tint = obj->AddComponent<Tint>();
  Object* other = engine.CreateObject("Other").get();
  TweenHandle move = Tweens::LocalMoveX(obj, 5, 1.0f).OnComplete(Note(trace, "move"));
  TweenHandle scale = Tweens::Scale(obj, 2.0f, 1.0f).OnComplete(Note(trace, "scale"));
  TweenHandle fade = Tweens::Fade(&tint, 0.0f, 1.0f).OnComplete(Note(trace, "fade"));
  TweenHandle elsewhere = Tweens::LocalMoveX(other, 5, 1.0f);
  TweenHandle seq = Tweens::Sequence().AppendInterval(0.5f).Append(Tweens::LocalMoveY(obj, 3, 0.5f));
  Frames(8);

  // The tint is a target of its own, though it sits on the same object: only the fade ends here.
  // With true, it first jumps to its end and fires its completion.
  EXPECT_EQ(Tweens::KillTweens(&tint, true), 1);  // complete and kill
  EXPECT_EQ(tint.color.a, 0);
  EXPECT_EQ(trace, Trace{"fade"});
  EXPECT_FALSE(Tweens::IsActive(fade));

  // Counts the move, the scale and the sequence. The sequence's tween on this object would not
  // begin before 0.5 s, and only 0.125 s have passed, but it counts all the same.
  EXPECT_EQ(Tweens::KillTweens(obj), 3);  // the sequence counts: a tween in it targets obj
  EXPECT_FALSE(Tweens::IsActive(move));
  EXPECT_FALSE(Tweens::IsActive(scale));
  EXPECT_FALSE(Tweens::IsActive(seq));
  EXPECT_TRUE(Tweens::IsActive(elsewhere));
  EXPECT_EQ(Tweens::KillTweens(obj), 0);
  // 80 frames are 1.25 s, longer than any of these tweens, so one that had wrongly survived would
  // have completed and left a note.
  Frames(80);
  EXPECT_EQ(trace, Trace{"fade"});
}

TEST_F(TweenScene, MarkingAnObjectKillsItsTweensAndItsSubtreesWithoutCallbacks) {
  Object* child = engine.CreateObject("Child", obj).get();
  Tint& tint = child->AddComponent<Tint>();
  Object* bystander = engine.CreateObject("Bystander").get();
  const auto traced = [&](const char* name) { return Note(trace, name); };
  // One tween for each way of being tied to the destroyed subtree: the object, its child, the
  // child's component, a plain float keyed to that component, and a sequence that also drives an
  // outsider.
  const TweenHandle handles[] = {
      Tweens::LocalMoveX(obj, 5, 1.0f).OnUpdate(traced("obj step")).OnComplete(traced("obj done")),
      Tweens::LocalMoveY(child, 5, 1.0f).OnComplete(traced("child done")),
      Tweens::Fade(&tint, 0, 1.0f).OnComplete(traced("tint done")),
      Tweens::Float(
          &tint, [] { return 0.0f; }, [](float) {}, 1, 1.0f)
          .OnComplete(traced("keyed done")),
      Tweens::Sequence()
          .Append(Tweens::Scale(bystander, 2.0f, 0.5f))
          .Append(Tweens::Scale(child, 2.0f, 0.5f))
          .OnComplete(traced("sequence done")),
  };
  TweenHandle survivor = Tweens::LocalMoveX(bystander, 5, 1.0f).OnComplete(traced("bystander done"));
  Frames(4);
  // The four frames above left step notes from the object's tween. Clearing them shows that the
  // destruction adds none.
  trace.clear();

  // The kills happen inside this call: the handles are checked before another frame runs. The
  // sequence ends as a whole, even though its first tween drives the bystander.
  engine.Destroy(obj);
  for (TweenHandle h : handles) EXPECT_FALSE(Tweens::IsActive(h));
  EXPECT_FALSE(Tweens::Complete(handles[0]));  // no completion can reach a destroyed object
  EXPECT_EQ(Tweens::KillTweens(&tint, true), 0);
  EXPECT_TRUE(Tweens::IsActive(survivor));
  Frames(80);
  EXPECT_EQ(trace, Trace{"bystander done"});
}

TEST_F(TweenScene, DestroyingAComponentKillsOnlyItsTweens) {
  Tint& tint = obj->AddComponent<Tint>();
  TweenHandle fade = Tweens::Fade(&tint, 0, 1.0f).OnComplete(Note(trace, "fade"));
  TweenHandle move = Tweens::LocalMoveX(obj, 5, 0.5f).OnComplete(Note(trace, "move"));
  // Only the component is destroyed, so the move on its object plays on; 40 frames are 0.625 s and
  // take it past its 0.5 s.
  engine.Destroy(&tint);
  EXPECT_FALSE(Tweens::IsActive(fade));
  EXPECT_TRUE(Tweens::IsActive(move));
  Frames(40);
  EXPECT_EQ(trace, Trace{"move"});
  EXPECT_EQ(obj->transform().localPosition().x, 5);
}

// Neither a scene object nor a component, so no scene load can destroy it; its address only serves
// as the tween's target.
struct CountedValue {
  float shown = 0;
};

TEST_F(TweenScene, NonSceneTargetsSurviveSceneLoads) {
  static CountedValue asset;  // a data asset: lives for the process
  // A static keeps its value if the test is repeated in the same process, so the start is set by
  // hand.
  asset.shown = 0;
  engine.RegisterScene("Next", [] {});
  TweenHandle onAsset = Tweens::Float(
                            &asset, [] { return asset.shown; }, [](float v) { asset.shown = v; }, 10, 1.0f)
                            .Ease(Ease::Linear)
                            .OnComplete(Note(trace, "asset done"));
  TweenHandle onObject = Tweens::LocalMoveX(obj, 5, 1.0f).OnComplete(Note(trace, "object done"));
  Frames(16);
  ASSERT_TRUE(engine.LoadScene("Next"));
  // One frame after the load request, the old scene's object has lost its tween without a
  // completion, while the asset's tween is still running.
  Frames(1);
  EXPECT_TRUE(Tweens::IsActive(onAsset));
  EXPECT_FALSE(Tweens::IsActive(onObject));
  // Together the test runs 77 frames, about 1.2 s, which takes the asset's tween past its one
  // second.
  Frames(60);
  EXPECT_EQ(asset.shown, 10);
  EXPECT_EQ(trace, Trace{"asset done"});
}

TEST_F(TweenScene, AbsentTargetsGiveInertBuilders) {
  Object* gone = engine.CreateObject("Gone").get();
  engine.Destroy(gone);
  // A destroyed target gives a builder that accepts the usual chain and ends in an empty handle,
  // so callers need no check of their own. A null target does the same below.
  TweenHandle h = Tweens::LocalMove(gone, {1, 1, 1}, 1.0f).Delay(1).OnComplete(Note(trace, "never"));
  EXPECT_TRUE(h.IsEmpty());
  EXPECT_TRUE(Tweens::Color(nullptr, {}, 1.0f).handle().IsEmpty());
  EXPECT_TRUE(Tweens::LocalMove(nullptr, {}, 1.0f).handle().IsEmpty());
  EXPECT_FALSE(Tweens::Kill(h));
  Frames(2);
  EXPECT_TRUE(trace.empty());
}

TEST_F(TweenScene, ClearKillsEverythingWithoutCallbacks) {
  Tweens::LocalMoveX(obj, 5, 1.0f).OnComplete(Note(trace, "done"));
  // This tween has no target at all, so killing by target could not reach it; Clear has to end it
  // as well.
  Tweens::Float([] { return 0.0f; }, [](float) {}, 1, 1.0f).OnComplete(Note(trace, "done"));
  engine.tweens().Clear();
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
  Frames(80);
  EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace plat
