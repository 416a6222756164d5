// Delayed and repeating calls: due times, same-frame rules, order, repeats without drift, owners.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Owner.h"
#include "platform/core/Time.h"
#include "platform/scene/Calls.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace plat {
namespace {

using Trace = std::vector<std::string>;

// A hand-driven frame: the per-frame step, then the call phase, then the late step.
struct CallsFixture : ::testing::Test {
  Calls calls;
  FrameTime t;
  std::function<void()> onUpdate, onLate;
  Trace trace;

  // Calls keeps the address of t, and Frame changes t in place, so a delay counts from the time t
  // holds when the call is scheduled. Time and frame count start at 0, which makes the first Frame
  // frame 1.
  CallsFixture() {
    t.frameCount = 0;
    t.gameTime = 0;
    t.realTimeSinceStart = 0;
    calls.SetClock(&t);
  }
  // A negative realDt means real time advances by gameDt too. The clock moves before onUpdate, so
  // all three steps of a frame see the same time and frame number.
  void Frame(double gameDt, double realDt = -1) {
    t.frameCount += 1;
    t.gameTime += gameDt;
    t.realTimeSinceStart += realDt < 0 ? gameDt : realDt;
    if (onUpdate) onUpdate();
    calls.RunDue(t);
    if (onLate) onLate();
  }
  // The name is copied into the callback, but the frame count is read when it runs, so an entry
  // such as "b@1" records the frame of the run and not of the scheduling.
  std::function<void()> Log(std::string name) {
    return [this, name] { trace.push_back(name + "@" + std::to_string(t.frameCount)); };
  }
};

// --- When a call runs ----------------------------------------------------------------------------

enum class Where { BeforePhase, InsidePhase, AfterPhase };

// Frame 2 stands at 0.5 s. A delay of 0.26 is due at 0.76, which frame 3 (0.75) misses and frame 4
// (1.0) meets. The last two rows bracket the due tolerance: 0.5 microseconds early still runs in
// frame 4, 5 microseconds early waits for frame 5.
struct DueCase {
  const char* name;
  Where where;
  double delay;
  std::uint64_t runFrame;  // scheduled in frame 2; frames last 0.25 s
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }

const DueCase kDueCases[] = {
    {"zero in a per-frame step", Where::BeforePhase, 0, 2},
    {"negative in a per-frame step", Where::BeforePhase, -1, 2},
    {"zero inside the call phase", Where::InsidePhase, 0, 3},
    {"negative inside the call phase", Where::InsidePhase, -5, 3},
    {"zero after the call phase", Where::AfterPhase, 0, 3},
    {"one frame in a per-frame step", Where::BeforePhase, 0.25, 3},
    {"one frame inside the call phase", Where::InsidePhase, 0.25, 3},
    {"one frame after the call phase", Where::AfterPhase, 0.25, 3},
    {"a bit more than one frame", Where::BeforePhase, 0.26, 4},
    {"within the due tolerance", Where::BeforePhase, 0.5 + 5e-7, 4},
    {"beyond the due tolerance", Where::AfterPhase, 0.5 + 5e-6, 5},
};

// CallsFixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CallDueTable : public CallsFixture, public ::testing::WithParamInterface<DueCase> {};

TEST_P(CallDueTable, RunsInTheFirstPhaseThatBeginsAfterSchedulingAndFindsItDue) {
  const DueCase& c = GetParam();
  // The delay counts from the moment this lambda is called, so the same lambda serves all three
  // places.
  auto schedule = [&] { calls.Invoke(Owner::Process(), c.delay, Log("call")); };
  // This outer call is scheduled at time 0 and due at 0.5, so frame 1 (0.25) passes it over and
  // frame 2 runs it.
  if (c.where == Where::InsidePhase) {
    // A call due in frame 2's phase schedules it, which puts it inside the running phase.
    calls.Invoke(Owner::Process(), 0.5, schedule);
  }
  onUpdate = [&] {
    if (t.frameCount == 2 && c.where == Where::BeforePhase) schedule();
  };
  onLate = [&] {
    if (t.frameCount == 2 && c.where == Where::AfterPhase) schedule();
  };
  // Six frames go one past the latest expected run, frame 5, so a call that ran twice would leave
  // a second entry and break the exact comparison.
  for (int i = 0; i < 6; ++i) Frame(0.25);
  EXPECT_EQ(trace, (Trace{"call@" + std::to_string(c.runFrame)})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Calls, CallDueTable, ::testing::ValuesIn(kDueCases),
                         [](const ::testing::TestParamInfo<DueCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in parameter
                           // names, so "zero in a per-frame step" becomes
                           // "zero_in_a_per_frame_step". The results must stay unique within the
                           // table.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// b, d and e share the due time 0.1 and keep the order they were scheduled in, whether one-shot or
// repeating. The repeat runs once here, as its next due time is 1.1.
TEST_F(CallsFixture, RunsByDueTimeThenSchedulingOrder) {
  calls.Invoke(Owner::Process(), 0.3, Log("a"));
  calls.Invoke(Owner::Process(), 0.1, Log("b"));
  calls.Invoke(Owner::Process(), 0.2, Log("c"));
  calls.Invoke(Owner::Process(), 0.1, Log("d"));
  calls.InvokeRepeating(Owner::Process(), 0.1, 1, Log("e"));
  Frame(0.5);  // all due in one long frame
  EXPECT_EQ(trace, (Trace{"b@1", "d@1", "e@1", "c@1", "a@1"}));
}

// After frame 1 real time is 0.4 and game time 0.1, so only the real-time call is due. Game time
// reaches 0.3 in frame 3.
TEST_F(CallsFixture, GameAndRealTimeBasesReadTheirOwnClock) {
  calls.Invoke(Owner::Process(), 0.3, Log("game"));
  calls.Invoke(Owner::Process(), 0.3, Log("real"), TimeBase::Real);
  Frame(0.1, 0.4);  // a clamped hitch: game time lags real time
  Frame(0.1, 0.1);
  Frame(0.1, 0.1);
  EXPECT_EQ(trace, (Trace{"real@1", "game@3"}));
}

// --- Repeating ------------------------------------------------------------------------------------

TEST_F(CallsFixture, RepeatingKeepsItsRhythmWithoutDrift) {
  std::vector<double> times;
  calls.InvokeRepeating(Owner::Process(), 0.05, 0.05, [&] { times.push_back(t.gameTime); });
  // A frame of 1/64 s is exact in binary, so 64 of them end at exactly 1.0 and the twentieth due
  // time is met in the last frame. The interval is 3.2 frames long: the first call lands in frame
  // 4, the second in frame 7.
  for (int i = 0; i < 64; ++i) Frame(1.0 / 64);  // frames do not divide the interval
  // Every call lands in the first frame at or after k * 0.05; re-arming from "now" would give 16.
  ASSERT_EQ(times.size(), 20u);
  for (std::size_t k = 0; k < times.size(); ++k) {
    // The first due time is one interval after the start, hence k + 1.
    const double due = 0.05 * static_cast<double>(k + 1);
    EXPECT_GE(times[k], due - 1e-6) << k;
    // One frame earlier the call was not yet due, so it ran in the earliest frame possible. The
    // 1e-6 leaves room for the due tolerance.
    EXPECT_LT(times[k] - 1.0 / 64, due - 1e-6) << k;
  }
}

// Each run moves the due time on by one interval from the previous due time, so missed runs are
// made up one per phase. Frame 4 is absent from the trace because the backlog is used up by then.
TEST_F(CallsFixture, RepeatingRunsAtMostOncePerPhaseAndCatchesUpAfterAHitch) {
  calls.InvokeRepeating(Owner::Process(), 0.1, 0.1, Log("tick"));
  Frame(0.35);  // dues 0.1, 0.2, 0.3 passed: one call only
  Frame(0.01);  // 0.36: due 0.2
  Frame(0.01);  // 0.37: due 0.3
  Frame(0.01);  // 0.38: due 0.4 not yet
  Frame(0.03);  // 0.41
  EXPECT_EQ(trace, (Trace{"tick@1", "tick@2", "tick@3", "tick@5"}));
}

// An interval of zero or less means once per phase: it neither loops within a phase nor runs more
// often in the 1.0 s frame. The two repeats also keep their relative order from frame to frame.
TEST_F(CallsFixture, ZeroIntervalRunsEveryFrameOnce) {
  calls.InvokeRepeating(Owner::Process(), 0, 0, Log("f"));
  calls.InvokeRepeating(Owner::Process(), 0, -1, Log("g"));
  Frame(0.01);
  Frame(1.0);
  Frame(0.01);
  EXPECT_EQ(trace, (Trace{"f@1", "g@1", "f@2", "g@2", "f@3", "g@3"}));
}

TEST_F(CallsFixture, CancelInsideItsOwnCallbackStopsARepeat) {
  // The handle is declared first because the callback captures it by reference and reads it only
  // when it runs, after the assignment below.
  CallHandle h;
  int n = 0;
  h = calls.InvokeRepeating(Owner::Process(), 0, 0.1, [&] {
    EXPECT_TRUE(calls.IsPending(h));  // a repeat stays pending while it runs
    if (++n == 3) calls.Cancel(h);
  });
  // The third run cancels the repeat, and five more frames show that it is not re-armed once its
  // callback returns.
  for (int i = 0; i < 8; ++i) Frame(0.1);
  EXPECT_EQ(n, 3);
  EXPECT_FALSE(calls.IsPending(h));
  EXPECT_EQ(calls.PendingCount(), 0u);
}

// A one-shot call stops being pending before its callback starts, unlike a repeat. The 0.5 s frame
// makes both calls due in one phase, so the cancelled one must be dropped although its time has
// come. The second frame shows it was not merely postponed.
TEST_F(CallsFixture, CallbacksMayCancelOthersScheduledInTheSamePhase) {
  CallHandle later = calls.Invoke(Owner::Process(), 0.2, Log("later"));
  CallHandle once;
  once = calls.Invoke(Owner::Process(), 0.1, [&] {
    trace.push_back(std::string("once pending inside: ") + (calls.IsPending(once) ? "yes" : "no"));
    calls.Cancel(later);
    calls.Cancel(once);  // already running: harmless
  });
  EXPECT_TRUE(calls.IsPending(once));
  Frame(0.5);
  Frame(0.5);
  EXPECT_EQ(trace, (Trace{"once pending inside: no"}));
  EXPECT_FALSE(calls.IsPending(later));
}

// --- Owners -------------------------------------------------------------------------------------

TEST_F(CallsFixture, ATokensDeathCancelsItsCallsAndTagsSelectWhatToCancel) {
  // Held by pointer so that the token can die in the middle of the test while the calls object
  // lives on.
  auto token = std::make_unique<LifetimeToken>();
  LifetimeToken other;
  CallHandle dies = calls.Invoke(*token, 0.1, Log("token"));
  calls.InvokeRepeating(*token, 0.1, 0.1, Log("token repeat"));
  calls.Invoke(other, 0.1, Log("tag 1"), TimeBase::Game, 1);
  calls.Invoke(other, 0.1, Log("tag 2"), TimeBase::Game, 2);
  calls.Invoke(other, 0.1, Log("tag 2 again"), TimeBase::Game, 2);
  calls.Invoke(Owner::Process(), 0.1, Log("process"), TimeBase::Game, 2);
  // The token's death removes both of its calls at once, without waiting for a frame.
  token.reset();
  EXPECT_FALSE(calls.IsPending(dies));
  calls.CancelAll(other, 2);
  // "tag 1" and "process" remain. The latter also carries tag 2 but has another owner, so both
  // owner and tag must match.
  EXPECT_EQ(calls.PendingCount(), 2u);
  Frame(0.2);
  EXPECT_EQ(trace, (Trace{"tag 1@1", "process@1"}));

  calls.Invoke(other, 0.1, Log("a"), TimeBase::Game, 1);
  calls.Invoke(other, 0.1, Log("b"), TimeBase::Game, 2);
  // Without a tag, the owner's calls go whatever their tags are.
  calls.CancelAll(other);
  EXPECT_EQ(calls.PendingCount(), 0u);
}

// An empty owner yields a handle that tests false and one warning, and the callback is not kept
// for a later frame.
TEST_F(CallsFixture, WithoutAnOwnerNothingIsScheduled) {
  LogCapture log;
  CallHandle h = calls.Invoke(Owner(), 0, Log("x"));
  EXPECT_FALSE(h);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  Frame(0.1);
  EXPECT_TRUE(trace.empty());
}

// The repeat is scheduled first and so throws before "after" gets its turn in the same phase. Each
// of the two throws logs one error carrying the exception's text.
TEST_F(CallsFixture, AThrowingCallbackIsLoggedAndThePhaseGoesOn) {
  LogCapture log;
  int repeats = 0;
  calls.InvokeRepeating(Owner::Process(), 0, 0, [&] {
    ++repeats;
    throw std::runtime_error("tick failed");
  });
  calls.Invoke(Owner::Process(), 0, Log("after"));
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(trace, (Trace{"after@1"}));
  EXPECT_EQ(repeats, 2);  // a repeat survives its callback's exception
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.ContainsSubstring("tick failed"));
}

TEST_F(CallsFixture, CapturesThatCancelCallsAsTheyDieAreSafe) {
  // A capture whose destructor cancels another call, as a scoped subscription might.
  struct CancelOnDeath {
    Calls* calls;
    CallHandle* target;
    // Runs while Calls is letting go of a callback, so Cancel is entered again from within Cancel
    // or Clear.
    ~CancelOnDeath() {
      if (calls) calls->Cancel(*target);
    }
  };
  CallHandle b;
  // The temporary passed to make_shared dies on this line too, and its destructor cancels b. That
  // is why b is scheduled only afterwards, here and in the second half of the test.
  auto guard = std::make_shared<CancelOnDeath>(CancelOnDeath{&calls, &b});
  CallHandle a = calls.Invoke(Owner::Process(), 0.1, [guard] {});
  // From here on the scheduled callback alone keeps the guard alive, so cancelling a destroys it.
  guard.reset();
  b = calls.Invoke(Owner::Process(), 0.1, Log("b"));
  calls.Cancel(a);  // destroys the capture, which cancels b
  EXPECT_FALSE(calls.IsPending(b));
  calls.Invoke(Owner::Process(), 0.1, [g = std::make_shared<CancelOnDeath>(CancelOnDeath{&calls, &b})] {});
  b = calls.Invoke(Owner::Process(), 0.1, Log("b"));
  // Clear destroys the first callback, whose capture cancels b while the clearing is under way.
  calls.Clear();
  EXPECT_EQ(calls.PendingCount(), 0u);
}

// --- With an engine: owner components, phase 9 ----------------------------------------------------

class Scheduler : public Component {
 public:
  // Set by the test before the first step; the callbacks write through it.
  Trace* trace = nullptr;
  std::uint64_t scheduleFrame = 0;
  // The call is scheduled before "update" is written, yet "update" comes first in the trace,
  // because Invoke only queues, even with zero delay.
  void OnUpdate() override {
    if (Time().frameCount == scheduleFrame) {
      // The component owns the call, so the captured pointer is not used after the component is
      // destroyed.
      Invoke(Owner(this), 0, [this] { trace->push_back("update zero@" + std::to_string(Time().frameCount)); });
      trace->push_back("update@" + std::to_string(Time().frameCount));
    }
  }
  // Late steps come after the call phase of their frame, so a zero delay has to wait for the next
  // phase.
  void OnLateUpdate() override {
    if (Time().frameCount == scheduleFrame) {
      Invoke(Owner(this), 0, [this] { trace->push_back("late zero@" + std::to_string(Time().frameCount)); });
      trace->push_back("late@" + std::to_string(Time().frameCount));
    }
  }
};

TEST(CallsEngine, ZeroDelayInAPerFrameStepRunsInTheSameFrameInLateStepsTheNext) {
  // Declared before the engine so that it outlives the component that points to it.
  Trace trace;
  Engine e;
  auto& s = e.CreateObject("s")->AddComponent<Scheduler>();
  s.trace = &trace;
  s.scheduleFrame = 2;
  for (int i = 0; i < 4; ++i) e.Step();
  EXPECT_EQ(trace, (Trace{"update@2", "update zero@2", "late@2", "late zero@3"}));
}

// act is applied after the first step, and runs tells whether the owner's calls survive it. A
// plain function pointer is enough because the lambdas in the table capture nothing.
struct OwnerCase {
  const char* name;
  void (*act)(Engine&, Component&);
  bool runs;
};
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class Plain : public Component {};

// Deactivating or disabling an owner leaves its calls alone. Destruction ends them, whether it
// hits the component, its object or the object's parent.
const OwnerCase kOwnerCases[] = {
    {"owner left alone", [](Engine&, Component&) {}, true},
    {"owner's object deactivated", [](Engine&, Component& c) { c.object().SetActive(false); }, true},
    {"owner disabled", [](Engine&, Component& c) { c.SetEnabled(false); }, true},
    {"owner destroyed", [](Engine& e, Component& c) { e.Destroy(&c); }, false},
    {"owner's object destroyed", [](Engine& e, Component& c) { e.Destroy(&c.object()); }, false},
    {"owner's parent destroyed", [](Engine& e, Component& c) { e.Destroy(c.object().parent()); }, false},
};

class CallOwnerTable : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(CallOwnerTable, CallsKeepRunningWhileInactiveAndDieWithTheirOwner) {
  const OwnerCase& c = GetParam();
  int once = 0, repeats = 0;
  Engine e;
  ObjectRef parent = e.CreateObject("parent");
  Plain& owner = e.CreateObject("owner", parent.get())->AddComponent<Plain>();
  // The delay keeps this call pending through the first step, so act meets a call that has not run
  // yet.
  CallHandle h = Invoke(Owner(&owner), 2.0 / 64, [&] { ++once; });
  InvokeRepeating(Owner(&owner), 0, 0, [&] { ++repeats; });
  e.Step();
  c.act(e, owner);
  // Checked straight after act with no step between, so destroying the owner must cancel at once.
  EXPECT_EQ(IsPending(h), c.runs) << c.name;
  for (int i = 0; i < 3; ++i) e.Step();
  EXPECT_EQ(once, c.runs ? 1 : 0) << c.name;
  // The repeat runs once in the step before act and, if it survives, once in each of the three
  // after it: 1 + 3 = 4.
  EXPECT_EQ(repeats, c.runs ? 4 : 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Calls, CallOwnerTable, ::testing::ValuesIn(kOwnerCases),
                         [](const ::testing::TestParamInfo<OwnerCase>& info) {
                           std::string n = info.param.name;
                           // Apostrophes and spaces both become underscores: "owner's object
                           // destroyed" turns into "owner_s_object_destroyed".
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace plat
