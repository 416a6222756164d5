// Routines: first steps, the one-step-per-pass rule, waits, stops, owners and awaiting.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Calls.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/testing/ScriptedClock.h"

namespace plat {
namespace {

using Trace = std::vector<std::string>;

// Writes a line when the coroutine frame holding it is destroyed.
struct FrameGuard {
  // The trace is written when the frame dies, so the vector must outlive every coroutine frame
  // holding a guard on it.
  Trace* trace;
  std::string text;
  // A guard is a local of the coroutine, so this runs both when the body reaches its end and when
  // a suspended frame is destroyed. The line is therefore the last one a routine leaves in the
  // trace.
  ~FrameGuard() { trace->push_back(text); }
};

// Reads the frame count at the moment of the call. It gives "0" before the first Step, which is
// why first steps run during setup show up as "@0".
std::string FrameText() { return std::to_string(Time().frameCount); }

// Labels the phase the frame is in, so a resume can be placed in the schedule.
struct PhaseLabel {
  // The label is sticky: it keeps the last phase written until another marker overwrites it. A
  // reader that runs before the marker of its own phase would see the previous phase's name.
  std::string phase = "outside";
};

// Labels the update, late update and routine pass phases. The "eof" and "calls" labels come from
// callbacks that WaitTable registers, because those phases have no component hook here.
class PhaseMarker : public Component {
 public:
  explicit PhaseMarker(PhaseLabel* label) : label_(label) {}
  void OnUpdate() override { label_->phase = "update"; }
  void OnLateUpdate() override { label_->phase = "late"; }
  // The wait comes before the write, so the first step, which runs inside StartRoutine, leaves the
  // label alone. From then on it writes "pass" once per routine pass, and it has to be started
  // before the routines whose resumes it labels.
  Task MarkPasses(PhaseLabel* label) {
    for (;;) {
      co_await NextFrame{};
      label->phase = "pass";
    }
  }

 private:
  PhaseLabel* label_;
};

class Probe : public Component {
 public:
  Trace trace;

  // Runs exactly three steps, then ends. The name is taken by value so that it lives in the
  // coroutine frame and is still valid after the caller's argument is gone.
  Task Logged(std::string name) {
    FrameGuard guard{&trace, name + " frame destroyed"};
    trace.push_back(name + " first@" + FrameText());
    co_await NextFrame{};
    trace.push_back(name + " second@" + FrameText());
    co_await NextFrame{};
    trace.push_back(name + " third@" + FrameText());
  }
  // Counts the first step as well as every pass, so the total is one more than the number of
  // Steps: started before five Steps, it ends at 6. The condition never blocks, so a scheduler
  // that kept resuming ready routines within one pass would loop here or overcount.
  Task CountPasses(int* count) {
    for (;;) {
      ++*count;
      co_await WaitUntil{[] { return true; }};
    }
  }
  // Has no way to finish by itself, so the guard's line in the trace proves that something outside
  // destroyed the frame.
  Task Forever() {
    FrameGuard guard{&trace, "forever frame destroyed"};
    for (;;) co_await NextFrame{};
  }
};

class ThrowingProbe : public Component {
 public:
  Task ThrowOnSecondStep() {
    // The first step returns normally, so StartRoutine succeeds and the exception is raised during
    // the next routine pass.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  Task ThrowInCondition() {
    // The exception comes from the predicate and not from a statement of the body. It tests that a
    // failure while checking a wait is charged to the waiting routine just like a failure in a
    // step.
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad condition"); }};
  }
  Task ThrowAtOnce() {
    throw std::runtime_error("at once");
    // Never reached, but its presence makes this function a coroutine. Without it the call itself
    // would throw before StartRoutine received a task, and the test would no longer cover a
    // failing first step.
    co_return;
  }
};

struct RoutineFixture : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so every test starts with its own engine at
  // frame 0.
  Engine e;
  Probe& MakeProbe(const std::string& name = "probe", Object* parent = nullptr) {
    return e.CreateObject(name, parent)->AddComponent<Probe>();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) e.Step();
  }
};

// --- The table: (wait, value, where started) -> resume frame and phase -------------------------

enum class Site { Setup, Dispatcher, StartStep, Update, DelayedCall, RoutinePass, LateUpdate, EndOfFrame };
// HandleEndedAtOnce: awaits a routine that is stopped right after the waiter's first step, in the
// same frame.
enum class WaitKind { NextFrame, Seconds, RealSeconds, EndOfFrame, UntilFrame, WhileBeforeFrame, HandleEndedAtOnce };

// One row of the table: the waiter begins at site, awaits the given kind, and must resume once in
// resumeFrame while the label reads resumePhase.
struct WaitCase {
  const char* name;
  Site site;
  WaitKind wait;
  // The meaning depends on the wait kind: seconds for Seconds and RealSeconds, a frame number for
  // UntilFrame and WhileBeforeFrame. The other kinds ignore it.
  double value;
  std::uint64_t resumeFrame;  // started in frame 3 (frame 0 for Setup)
  const char* resumePhase;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure
// instead of the raw bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

// Two of the sites have to be prepared one frame earlier, in frame 2, so this value must leave
// room for a full update before it.
constexpr std::uint64_t kStartFrame = 3;

// Filled by Waiter::Wait and checked by the test after the last Step. The resume count is kept
// apart from the frame so that a wait which never finishes shows as 0 and a repeated one as more
// than 1.
struct Record {
  std::uint64_t startFrame = 0;
  std::uint64_t resumeFrame = 0;
  std::string resumePhase;
  int resumes = 0;
};

class Waiter : public Component {
 public:
  explicit Waiter(PhaseLabel* label) : label_(label) {}
  // The start frame is recorded in the first step, which runs inside StartRoutine, so it shows
  // where Begin was really called. Everything after the switch runs only once the chosen wait is
  // over, and rec must stay valid until then.
  Task Wait(WaitKind kind, double value, Record* rec) {
    rec->startFrame = Time().frameCount;
    switch (kind) {
      case WaitKind::NextFrame:
        co_await NextFrame{};
        break;
      case WaitKind::Seconds:
        co_await WaitSeconds{value};
        break;
      case WaitKind::RealSeconds:
        co_await WaitRealSeconds{value};
        break;
      case WaitKind::EndOfFrame:
        co_await EndOfFrame{};
        break;
      case WaitKind::UntilFrame:
        // The target is captured by value and compared with the live frame count on each check.
        // With value 7 the condition is false in the passes of frames 4 to 6 and true in frame 7.
        co_await WaitUntil{[value] { return static_cast<double>(Time().frameCount) >= value; }};
        break;
      case WaitKind::WhileBeforeFrame:
        co_await WaitWhile{[value] { return static_cast<double>(Time().frameCount) < value; }};
        break;
      case WaitKind::HandleEndedAtOnce:
        // The handle goes into a member so that Begin can stop the routine from outside. Idle is
        // still running at the co_await below, so the waiter really suspends on it.
        victim = StartRoutine(*this, Idle());
        co_await victim;
        break;
    }
    // Frame and phase are read before any further co_await, so they describe the step that ended
    // the wait.
    rec->resumeFrame = Time().frameCount;
    rec->resumePhase = label_->phase;
    ++rec->resumes;
    co_await NextFrame{};
    co_await NextFrame{};
  }
  Task Idle() {
    for (;;) co_await NextFrame{};
  }
  // StartRoutine returns once the first step has suspended, so victim is already set when it is
  // stopped here. The awaited routine thus ends in the starting frame, after the wait began, and
  // the waiter must still not resume before the next pass.
  void Begin() {
    StartRoutine(*this, Wait(kind, value, rec));
    if (kind == WaitKind::HandleEndedAtOnce) StopRoutine(victim);
  }
  RoutineHandle victim;

  WaitKind kind{};
  double value = 0;
  // The test has to set this, along with kind and value, before Begin is called, because Wait
  // writes through it in its very first statement.
  Record* rec = nullptr;

 private:
  PhaseLabel* label_;
};

// Starts the waiter from one place in the schedule, in frame kStartFrame.
class SiteDriver : public Component {
 public:
  // Setup has no branch in this class: the test calls Begin itself for that site before the first
  // Step.
  SiteDriver(Site site, Waiter* waiter) : site_(site), waiter_(waiter) {}
  void OnUpdate() override {
    const auto f = Time().frameCount;
    // The call is posted during the update of frame 2 and runs when the dispatcher next drains its
    // queue, in frame 3. Posting in frame 3 itself would start the waiter a frame too late.
    if (site_ == Site::Dispatcher && f == kStartFrame - 1) {
      // The posted call runs later, so it holds a Ref and tests it before use instead of keeping a
      // raw pointer to a component that might have been destroyed by then.
      Ref<Waiter> w(waiter_);
      MainThread::Post([w] {
        if (w) w->Begin();
      });
    }
    // A component added during the update of frame 2 gets its OnStart in frame 3, which puts Begin
    // inside the start step of the wanted frame.
    if (site_ == Site::StartStep && f == kStartFrame - 1) object().AddComponent<StartSite>(waiter_);
    if (site_ == Site::Update && f == kStartFrame) waiter_->Begin();
    if (site_ == Site::DelayedCall && f == kStartFrame) {
      Ref<Waiter> w(waiter_);
      // A delay of 0 set in the update of frame 3 still runs in frame 3, in the delayed call
      // phase, so no earlier preparation is needed for this site.
      Invoke(Owner(this), 0, [w] {
        if (w) w->Begin();
      });
    }
  }
  void OnLateUpdate() override {
    if (site_ == Site::LateUpdate && Time().frameCount == kStartFrame) waiter_->Begin();
  }
  // These two sites can only be reached from inside a routine, so helper routines are started here
  // and wait until frame 3 before calling Begin.
  void OnStart() override {
    if (site_ == Site::RoutinePass) StartRoutine(*this, FromPass());
    if (site_ == Site::EndOfFrame) StartRoutine(*this, FromEndOfFrame());
  }
  // The helper is itself resumed by the routine pass, so Begin starts the waiter while the pass of
  // frame 3 is under way. The new routine must not be resumed again by that same pass, hence frame
  // 4 in the "pass next frame" row.
  Task FromPass() {
    while (Time().frameCount < kStartFrame) co_await NextFrame{};
    waiter_->Begin();
  }
  Task FromEndOfFrame() {
    while (Time().frameCount < kStartFrame) co_await NextFrame{};
    // Reached in the pass of frame 3 and resumed at the end of that same frame. Begin then runs
    // while the end of frame phase is in progress, so a waiter that awaits EndOfFrame there has to
    // wait for frame 4.
    co_await EndOfFrame{};
    waiter_->Begin();
  }

  class StartSite : public Component {
   public:
    explicit StartSite(Waiter* w) : w_(w) {}
    void OnStart() override { w_->Begin(); }

   private:
    Waiter* w_;
  };

 private:
  Site site_;
  Waiter* waiter_;
};

// A start in frame 3 plus a wait of n frames gives frame 3 + n, with partial frames rounded up:
// 2.5 / 64 s is not due after two frames (2 / 64) but is after three, so it resumes in frame 6. No
// row expects "update", "late" or "calls", so a resume in one of those phases fails the test.
const WaitCase kWaitCases[] = {
    // One frame, wherever the wait begins.
    {"setup next frame", Site::Setup, WaitKind::NextFrame, 0, 1, "pass"},
    {"dispatcher next frame", Site::Dispatcher, WaitKind::NextFrame, 0, 4, "pass"},
    {"start step next frame", Site::StartStep, WaitKind::NextFrame, 0, 4, "pass"},
    {"update next frame", Site::Update, WaitKind::NextFrame, 0, 4, "pass"},
    {"delayed call next frame", Site::DelayedCall, WaitKind::NextFrame, 0, 4, "pass"},
    {"pass next frame", Site::RoutinePass, WaitKind::NextFrame, 0, 4, "pass"},
    {"late next frame", Site::LateUpdate, WaitKind::NextFrame, 0, 4, "pass"},
    {"end of frame next frame", Site::EndOfFrame, WaitKind::NextFrame, 0, 4, "pass"},
    // Zero or negative waits last exactly one frame.
    {"update 0 s", Site::Update, WaitKind::Seconds, 0, 4, "pass"},
    {"update -1 s", Site::Update, WaitKind::Seconds, -1, 4, "pass"},
    {"late 0 s", Site::LateUpdate, WaitKind::Seconds, 0, 4, "pass"},
    {"pass 0 s", Site::RoutinePass, WaitKind::Seconds, 0, 4, "pass"},
    {"update 0 real s", Site::Update, WaitKind::RealSeconds, 0, 4, "pass"},
    // Game seconds from the frame's game time (1/64 s per frame).
    {"update 3 frames of seconds", Site::Update, WaitKind::Seconds, 3.0 / 64, 6, "pass"},
    {"late 3 frames of seconds", Site::LateUpdate, WaitKind::Seconds, 3.0 / 64, 6, "pass"},
    {"pass 2.5 frames of seconds", Site::RoutinePass, WaitKind::Seconds, 2.5 / 64, 6, "pass"},
    {"end of frame 1 frame of seconds", Site::EndOfFrame, WaitKind::Seconds, 1.0 / 64, 4, "pass"},
    {"within the due tolerance", Site::Update, WaitKind::Seconds, 2.0 / 64 + 5e-7, 5, "pass"},
    {"beyond the due tolerance", Site::Update, WaitKind::Seconds, 2.0 / 64 + 5e-6, 6, "pass"},
    {"setup 2 frames of seconds", Site::Setup, WaitKind::Seconds, 2.0 / 64, 2, "pass"},
    {"update 2 frames of real seconds", Site::Update, WaitKind::RealSeconds, 2.0 / 64, 5, "pass"},
    // End of frame: this frame's phase 15 unless it has begun.
    {"setup end of frame", Site::Setup, WaitKind::EndOfFrame, 0, 1, "eof"},
    {"dispatcher end of frame", Site::Dispatcher, WaitKind::EndOfFrame, 0, 3, "eof"},
    {"start step end of frame", Site::StartStep, WaitKind::EndOfFrame, 0, 3, "eof"},
    {"update end of frame", Site::Update, WaitKind::EndOfFrame, 0, 3, "eof"},
    {"delayed call end of frame", Site::DelayedCall, WaitKind::EndOfFrame, 0, 3, "eof"},
    {"pass end of frame", Site::RoutinePass, WaitKind::EndOfFrame, 0, 3, "eof"},
    {"late end of frame", Site::LateUpdate, WaitKind::EndOfFrame, 0, 3, "eof"},
    {"end of frame end of frame", Site::EndOfFrame, WaitKind::EndOfFrame, 0, 4, "eof"},
    // Conditions: evaluated from the next frame's pass on.
    {"update until already true", Site::Update, WaitKind::UntilFrame, 0, 4, "pass"},
    {"pass until already true", Site::RoutinePass, WaitKind::UntilFrame, 0, 4, "pass"},
    {"update while already false", Site::Update, WaitKind::WhileBeforeFrame, 0, 4, "pass"},
    {"update until frame 7", Site::Update, WaitKind::UntilFrame, 7, 7, "pass"},
    {"late while before frame 6", Site::LateUpdate, WaitKind::WhileBeforeFrame, 6, 6, "pass"},
    // A routine that has ended satisfies the wait at once, but never in the starting frame's pass.
    {"setup handle ended", Site::Setup, WaitKind::HandleEndedAtOnce, 0, 1, "pass"},
    {"dispatcher handle ended", Site::Dispatcher, WaitKind::HandleEndedAtOnce, 0, 4, "pass"},
    {"update handle ended", Site::Update, WaitKind::HandleEndedAtOnce, 0, 4, "pass"},
    {"delayed call handle ended", Site::DelayedCall, WaitKind::HandleEndedAtOnce, 0, 4, "pass"},
    {"late handle ended", Site::LateUpdate, WaitKind::HandleEndedAtOnce, 0, 4, "pass"},
};

class WaitTable : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitTable, ResumesInTheExpectedFrameAndPhase) {
  const WaitCase& c = GetParam();
  // The label and the record are declared before the engine, so they are destroyed after it.
  // Components and routines inside the engine keep pointers to both.
  PhaseLabel label;
  Record rec;
  Engine e;
  // The marker exists first, so its steps and its routine lead every phase they take part in.
  auto& marker = e.CreateObject("marker")->AddComponent<PhaseMarker>(&label);
  StartRoutine(marker, marker.MarkPasses(&label));
  // The label must change before routines waiting for the end of the frame resume, otherwise they
  // would record the phase before it.
  e.OnFrameRendered().Subscribe(Owner::Process(), ListenerKey("eof"), [&] { label.phase = "eof"; });
  // With a delay and interval of 0 this relabels the delayed call phase in each frame, so a waiter
  // wrongly resumed there would record "calls".
  InvokeRepeating(Owner::Process(), 0, 0, [&] { label.phase = "calls"; });

  auto& waiter = e.CreateObject("waiter")->AddComponent<Waiter>(&label);
  waiter.kind = c.wait;
  waiter.value = c.value;
  waiter.rec = &rec;
  e.CreateObject("driver")->AddComponent<SiteDriver>(c.site, &waiter);
  // Runs before any Step, so the frame count is 0 and the waits of the setup rows are measured
  // from there.
  if (c.site == Site::Setup) waiter.Begin();

  // The latest expected resume is in frame 7. The remaining frames give a second, unwanted resume
  // time to show up in the count.
  for (int i = 0; i < 10; ++i) e.Step();
  EXPECT_EQ(rec.startFrame, c.site == Site::Setup ? 0u : kStartFrame) << c.name;
  EXPECT_EQ(rec.resumes, 1) << c.name;
  EXPECT_EQ(rec.resumeFrame, c.resumeFrame) << c.name;
  EXPECT_EQ(rec.resumePhase, c.resumePhase) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Routine, WaitTable, ::testing::ValuesIn(kWaitCases),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique within the suite. "update -1 s" becomes "update__1_s", which
                           // stays distinct from "update_0_s".
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

class TimeProbe : public Component {
 public:
  // Zero means the wait has not finished. No real resume can give 0, since both routines are
  // started after frame 1.
  std::uint64_t gameResume = 0, realResume = 0;
  Task Game() {
    co_await WaitSeconds{0.25};
    gameResume = Time().frameCount;
  }
  Task Real() {
    co_await WaitRealSeconds{0.25};
    realResume = Time().frameCount;
  }
};

TEST(Routine, GameSecondsFollowTheClampedClockAndRealSecondsTheRealOne) {
  Backends b;
  // Game and real seconds differ when a hitch is clamped: real 0.25 s frames, game 0.1 s frames.
  b.clock = std::make_unique<testkit::ScriptedClock>(std::vector<double>{}, 0.25);
  Engine e({}, std::move(b));
  auto& p = e.CreateObject("p")->AddComponent<TimeProbe>();
  e.Step();  // frame 1 (first frame lasts 1/60 s)
  StartRoutine(p, p.Game());
  StartRoutine(p, p.Real());
  // Advances to frame 6, beyond both expected resumes, so a wait that lasts too long is recorded
  // with its wrong frame instead of staying at 0.
  for (int i = 0; i < 5; ++i) e.Step();
  EXPECT_EQ(p.realResume, 2u);  // +0.25 real in one frame
  EXPECT_EQ(p.gameResume, 4u);  // +0.1 game per frame: 0.3 >= 0.25 after three
}

// --- First steps and nesting --------------------------------------------------------------------

class Doorway : public Component {
 public:
  Event<> onExit;
  Trace* trace = nullptr;
  // Does nothing until the pass of frame 2. The event then calls its subscribers synchronously in
  // the middle of this step, so whatever they start runs between the two trace lines.
  Task Move() {
    for (;;) {
      co_await NextFrame{};
      if (Time().frameCount == 2) {
        trace->push_back("old step head");
        onExit.Raise();  // the room switch starts the new room's move routine
        trace->push_back("old step tail");
        co_return;
      }
    }
  }
};

class Mover : public Component {
 public:
  Trace* trace = nullptr;
  // The handle StartRoutine returned. The test compares it with innerCurrent, the handle the
  // routine saw from inside, to show that both name the same routine.
  RoutineHandle started;
  Task Move() {
    trace->push_back("new first step");
    // Runs in the first step, before StartRoutine has returned, so the current routine must
    // already be switched to the new one at this point.
    innerCurrent = CurrentRoutine();
    for (;;) {
      co_await NextFrame{};
      trace->push_back("new step@" + FrameText());
    }
  }
  RoutineHandle innerCurrent;
};

TEST_F(RoutineFixture, NestedStartRunsTheNewFirstStepBeforeTheOldStepsTail) {
  Trace trace;
  auto& door = e.CreateObject("old room")->AddComponent<Doorway>();
  auto& mover = e.CreateObject("new room")->AddComponent<Mover>();
  door.trace = mover.trace = &trace;
  RoutineHandle outerCurrent;
  // Saves the current routine before the nested start and compares it afterwards. A scheduler that
  // cleared the current routine after a nested step, instead of restoring the outer one, would log
  // "no".
  door.onExit.Subscribe(Owner(&mover), ListenerKey("enter"), [&] {
    outerCurrent = CurrentRoutine();
    mover.started = StartRoutine(mover, mover.Move());
    trace.push_back(std::string("back in old step, current restored: ") +
                    (CurrentRoutine() == outerCurrent ? "yes" : "no"));
  });
  RoutineHandle doorRoutine = StartRoutine(door, door.Move());
  // Frame 1 only brings the door to its next wait, frame 2 performs the switch, and frame 3 gives
  // the new routine its second step. The single "new step@3" shows that it was not resumed again
  // in the pass that started it.
  Steps(3);
  EXPECT_EQ(trace, (Trace{"old step head", "new first step", "back in old step, current restored: yes", "old step tail",
                          "new step@3"}));
  EXPECT_EQ(outerCurrent, doorRoutine);
  EXPECT_EQ(mover.innerCurrent, mover.started);
  EXPECT_NE(mover.innerCurrent, doorRoutine);
  EXPECT_FALSE(IsRunning(doorRoutine));
}

TEST_F(RoutineFixture, FirstStepRunsInsideStartAndEachPassResumesOnce) {
  Probe& p = MakeProbe();
  RoutineHandle h = StartRoutine(p, p.Logged("a"));
  EXPECT_EQ(p.trace, (Trace{"a first@0"}));
  EXPECT_TRUE(IsRunning(h));
  EXPECT_FALSE(CurrentRoutine());  // only inside a step

  int passes = 0;
  StartRoutine(p, p.CountPasses(&passes));
  EXPECT_EQ(passes, 1);
  // Logged uses up the first two passes and ends in the second. The other three show that an ended
  // routine gets no further steps.
  Steps(5);
  EXPECT_EQ(passes, 6);  // a condition that is always true still gives one step per pass
  EXPECT_EQ(p.trace, (Trace{"a first@0", "a second@1", "a third@2", "a frame destroyed"}));
  EXPECT_FALSE(IsRunning(h));
}

// --- Stopping -----------------------------------------------------------------------------------

class SelfStopper : public Component {
 public:
  Trace trace;
  // Stopping the current routine takes effect on the handle at once, but the code keeps running up
  // to the next co_await. The frame cannot be destroyed while it is executing, so its end is put
  // off until that point.
  Task StopInFirstStep() {
    FrameGuard guard{&trace, "frame destroyed"};
    trace.push_back("before stop");
    StopRoutine(CurrentRoutine());
    trace.push_back(std::string("after stop, running: ") + (IsRunning(CurrentRoutine()) ? "yes" : "no"));
    co_await NextFrame{};
    trace.push_back("resumed");
  }
  Task StopInLaterStep() {
    FrameGuard guard{&trace, "frame destroyed"};
    co_await NextFrame{};
    trace.push_back("second step");
    StopRoutine(CurrentRoutine());
    trace.push_back("tail of second step");
    // Outside a stopped step this wait would last one frame. Here it only marks where the step
    // ends, and the line after it must never be traced.
    co_await WaitSeconds{0};
    trace.push_back("resumed");
  }
  // An ended handle normally lets the waiter go on without suspending. That makes this the one
  // await that could let a stopped routine slip past its end.
  Task StopThenAwaitEnded(RoutineHandle ended) {
    FrameGuard guard{&trace, "frame destroyed"};
    StopRoutine(CurrentRoutine());
    trace.push_back("tail");
    co_await ended;  // ready, but a stopped step ends at its next co_await regardless
    trace.push_back("past the await");
  }
};

TEST_F(RoutineFixture, StopInsideItsOwnStepFinishesTheStepThenDestroysTheFrame) {
  auto& s = e.CreateObject("s")->AddComponent<SelfStopper>();
  RoutineHandle h = StartRoutine(s, s.StopInFirstStep());
  EXPECT_EQ(s.trace, (Trace{"before stop", "after stop, running: no", "frame destroyed"}));
  EXPECT_FALSE(IsRunning(h));
  // The extra frames prove that the stopped routine is not still queued for a later resume.
  Steps(2);
  EXPECT_EQ(s.trace.size(), 3u);

  s.trace.clear();
  h = StartRoutine(s, s.StopInLaterStep());
  e.Step();
  EXPECT_EQ(s.trace, (Trace{"second step", "tail of second step", "frame destroyed"}));
  EXPECT_EQ(e.routines().RunningCount(), 0u);
  Steps(2);
  EXPECT_EQ(s.trace.size(), 3u);

  s.trace.clear();
  // An empty handle counts as a routine that has ended, so it serves as the awaited one here.
  StartRoutine(s, s.StopThenAwaitEnded(RoutineHandle{}));
  EXPECT_EQ(s.trace, (Trace{"tail", "frame destroyed"}));
}

TEST_F(RoutineFixture, StopWhileSuspendedDestroysTheFrameAtOnce) {
  Probe& p = MakeProbe();
  RoutineHandle h = StartRoutine(p, p.Logged("a"));
  // No step is executing, so the frame is destroyed inside this call and the guard's line is in
  // the trace before it returns.
  StopRoutine(h);
  EXPECT_EQ(p.trace, (Trace{"a first@0", "a frame destroyed"}));
  EXPECT_FALSE(IsRunning(h));
  StopRoutine(h);  // twice is harmless
  Steps(3);
  EXPECT_EQ(p.trace.size(), 2u);
}

class NestedStopper : public Component {
 public:
  Trace trace;
  // Set by the test from StartRoutine's result. Outer awaits once before it starts Inner, so the
  // handle is filled in by the time Inner uses it.
  RoutineHandle outer;
  Task Outer() {
    FrameGuard guard{&trace, "outer destroyed"};
    co_await NextFrame{};
    trace.push_back("outer head");
    StartRoutine(*this, Inner());
    trace.push_back("outer tail");
    co_await NextFrame{};
    trace.push_back("outer resumed");
  }
  // Started with StartRoutine and not awaited, so it is independent of Outer and lives on after
  // Outer has been stopped.
  Task Inner() {
    StopRoutine(outer);  // the outer step is still executing below us
    trace.push_back("inner stopped outer");
    co_await NextFrame{};
    trace.push_back("inner resumed");
  }
};

TEST_F(RoutineFixture, StoppingAnExecutingOuterRoutineLetsItsStepFinishFirst) {
  auto& n = e.CreateObject("n")->AddComponent<NestedStopper>();
  n.outer = StartRoutine(n, n.Outer());
  // In frame 1 the outer step runs to its tail and its frame is destroyed at the next co_await.
  // Inner resumes by itself in frame 2.
  Steps(3);
  EXPECT_EQ(n.trace, (Trace{"outer head", "inner stopped outer", "outer tail", "outer destroyed", "inner resumed"}));
}

TEST_F(RoutineFixture, StopAllStopsOnlyThatOwnersRoutines) {
  Probe& a = MakeProbe("a");
  Probe& b = MakeProbe("b");
  RoutineHandle a1 = StartRoutine(a, a.Forever());
  RoutineHandle a2 = StartRoutine(a, a.Forever());
  RoutineHandle b1 = StartRoutine(b, b.Forever());
  StopAllRoutines(a);
  EXPECT_FALSE(IsRunning(a1));
  EXPECT_FALSE(IsRunning(a2));
  EXPECT_TRUE(IsRunning(b1));
  EXPECT_EQ(a.trace, (Trace{"forever frame destroyed", "forever frame destroyed"}));
}

// --- Owners -------------------------------------------------------------------------------------

struct OwnerCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing; all they
  // need comes in as arguments.
  void (*act)(Engine&, Probe&, Object& parent);
  bool keepsRunning;
};
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

// Disabling only the component leaves its routines running, while deactivating or destroying
// anything above them ends them. Reactivating the object does not bring a routine back, even when
// no frame has passed in between.
const OwnerCase kOwnerCases[] = {
    {"disable the component", [](Engine&, Probe& p, Object&) { p.SetEnabled(false); }, true},
    {"deactivate its object", [](Engine&, Probe& p, Object&) { p.object().SetActive(false); }, false},
    {"deactivate and reactivate at once",
     [](Engine&, Probe& p, Object&) {
       p.object().SetActive(false);
       p.object().SetActive(true);
     },
     false},
    {"deactivate the parent", [](Engine&, Probe&, Object& parent) { parent.SetActive(false); }, false},
    {"destroy the component", [](Engine& e, Probe& p, Object&) { e.Destroy(&p); }, false},
    {"destroy its object", [](Engine& e, Probe& p, Object&) { e.Destroy(&p.object()); }, false},
    {"destroy the parent", [](Engine& e, Probe&, Object& parent) { e.Destroy(&parent); }, false},
};

class OwnerTable : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(OwnerTable, RoutineLifetimeFollowsTheOwner) {
  const OwnerCase& c = GetParam();
  Engine e;
  ObjectRef parent = e.CreateObject("parent");
  Probe& p = e.CreateObject("child", parent.get())->AddComponent<Probe>();
  int passes = 0;
  // The first step makes the count 1 and the first Step makes it 2. Two more Steps after the
  // action bring it to 4 if the routine survived, or leave it at 2.
  RoutineHandle h = StartRoutine(p, p.CountPasses(&passes));
  e.Step();
  c.act(e, p, *parent);
  // Checked before the next Step, so every action in the table has to end the routine immediately
  // and not at some later cleanup.
  EXPECT_EQ(IsRunning(h), c.keepsRunning) << c.name;
  e.Step();
  e.Step();
  EXPECT_EQ(passes, c.keepsRunning ? 4 : 2) << c.name;
  EXPECT_EQ(e.routines().RunningCount(), c.keepsRunning ? 1u : 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Routine, OwnerTable, ::testing::ValuesIn(kOwnerCases),
                         [](const ::testing::TestParamInfo<OwnerCase>& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(RoutineFixture, StartingOnAnInactiveOrDyingOwnerIsRefused) {
  Probe& p = MakeProbe("sleeper");
  p.object().SetActive(false);
  LogCapture log;
  // Calling Logged only creates the task; its body waits for StartRoutine. The empty trace
  // therefore shows that the start was refused before any of the routine ran.
  RoutineHandle h = StartRoutine(p, p.Logged("x"));
  EXPECT_FALSE(h);
  EXPECT_FALSE(IsRunning(h));
  EXPECT_TRUE(p.trace.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.ContainsSubstring("sleeper"));

  log.Clear();
  Probe& q = MakeProbe("dying");
  // The test still starts a routine on q and reads its trace below, so it relies on Destroy
  // leaving the component's memory in place for now.
  e.Destroy(&q);
  EXPECT_FALSE(StartRoutine(q, q.Logged("y")));
  EXPECT_TRUE(q.trace.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);  // an expected condition, not the game's log
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(RoutineFixture, RoutinesOnPersistentObjectsSurviveSceneLoads) {
  e.RegisterScene("next", [] {});
  Probe& kept = MakeProbe("runner");
  Probe& local = MakeProbe("local");
  // Marks the object, not the component or the routine. The routine survives because its owner
  // does.
  e.KeepAcrossScenes(&kept.object());
  RoutineHandle k = StartRoutine(kept, kept.Forever());
  RoutineHandle l = StartRoutine(local, local.Forever());
  e.LoadScene("next");
  e.Step();
  EXPECT_TRUE(IsRunning(k));
  EXPECT_FALSE(IsRunning(l));
}

// --- Exceptions ---------------------------------------------------------------------------------

TEST_F(RoutineFixture, AnExceptionEndsOnlyThatRoutineAndNamesTheOwnersType) {
  // The failing routine is started first, so it fails before the healthy one gets its turn in the
  // same pass. A pass cut short by the exception would leave the count at 1 instead of 2.
  auto& t = e.CreateObject("t")->AddComponent<ThrowingProbe>();
  Probe& p = MakeProbe();
  LogCapture log;
  RoutineHandle bad = StartRoutine(t, t.ThrowOnSecondStep());
  int passes = 0;
  StartRoutine(p, p.CountPasses(&passes));  // started later: runs after the failure in the same pass
  e.Step();
  EXPECT_FALSE(IsRunning(bad));
  EXPECT_EQ(passes, 2);
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("ThrowingProbe"));
  EXPECT_TRUE(log.ContainsSubstring("boom"));

  log.Clear();
  // With the default settings the exception does not reach the caller. It is logged, and the
  // returned handle belongs to a routine that has already ended.
  RoutineHandle atOnce = StartRoutine(t, t.ThrowAtOnce());
  EXPECT_FALSE(IsRunning(atOnce));
  EXPECT_TRUE(log.ContainsSubstring("at once"));

  log.Clear();
  RoutineHandle condition = StartRoutine(t, t.ThrowInCondition());
  e.Step();
  EXPECT_FALSE(IsRunning(condition));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("ThrowingProbe"));
  EXPECT_TRUE(log.ContainsSubstring("bad condition"));
}

TEST(Routine, ExceptionsEscapeWhenTheEngineRethrows) {
  EngineConfig cfg;
  cfg.rethrowExceptions = true;
  Engine e(cfg);
  auto& t = e.CreateObject("t")->AddComponent<ThrowingProbe>();
  RoutineHandle h = StartRoutine(t, t.ThrowOnSecondStep());
  // The exception leaves Step, but the routine must have been ended before that: the handle is no
  // longer running, and the engine is used again right afterwards.
  EXPECT_THROW(e.Step(), std::runtime_error);
  EXPECT_FALSE(IsRunning(h));
  EXPECT_THROW(StartRoutine(t, t.ThrowAtOnce()), std::runtime_error);
  EXPECT_EQ(e.routines().RunningCount(), 0u);
}

// --- Awaiting other routines and tasks ----------------------------------------------------------

class Awaiter : public Component {
 public:
  Trace trace;
  int syncChildren = 0;

  // Ends in the pass that is the given number of frames after its start: started in frame 0 with
  // 2, it traces "ends@2". With 0 frames it would finish within its first step.
  Task Sleep(int frames, std::string name) {
    FrameGuard guard{&trace, name + " destroyed"};
    trace.push_back(name + " first@" + FrameText());
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    trace.push_back(name + " ends@" + FrameText());
  }
  Task AwaitHandle(RoutineHandle other) {
    co_await other;
    trace.push_back("awaiter resumed@" + FrameText());
  }
  // Awaiting a task starts it as a child: its first step runs at once inside the parent's step.
  // When the child ends in frame 2 the parent goes on in that same frame, and its own wait then
  // carries it to frame 3.
  Task Parent() {
    FrameGuard guard{&trace, "parent destroyed"};
    trace.push_back("parent head");
    co_await Sleep(2, "child");
    trace.push_back("parent after child@" + FrameText());
    co_await NextFrame{};
    trace.push_back("parent ends@" + FrameText());
  }
  Task Instant() {
    ++syncChildren;
    co_return;
  }
  Task ManyInstantChildren(int n) {
    for (int i = 0; i < n; ++i) co_await Instant();
    trace.push_back("all children done@" + FrameText());
  }
  Task Failing() {
    co_await NextFrame{};
    throw std::runtime_error("child failed");
  }
  Task StopsItsParent(RoutineHandle parent) {
    StopRoutine(parent);
    co_return;
  }
  // CurrentRoutine is evaluated in the parent's step, before the child begins, so the child
  // receives its parent's handle. The child ends at once, yet the parent must not go on past the
  // await because it has been stopped.
  Task ParentStoppedByItsChild() {
    FrameGuard guard{&trace, "parent destroyed"};
    co_await StopsItsParent(CurrentRoutine());
    trace.push_back("parent went on");
  }
  Task ParentOfFailing() {
    FrameGuard guard{&trace, "parent destroyed"};
    co_await Failing();
    trace.push_back("parent went on");
  }
  // Puts two levels above the failing task, so the test can see that the failure ends the whole
  // chain and not just the nearest parent.
  Task GrandparentOfFailing() {
    FrameGuard guard{&trace, "grandparent destroyed"};
    co_await ParentOfFailing();
    trace.push_back("grandparent went on");
  }
};

TEST_F(RoutineFixture, AwaitingAHandleWaitsUntilThatRoutineHasEnded) {
  auto& a = e.CreateObject("a")->AddComponent<Awaiter>();
  RoutineHandle sleeper = StartRoutine(a, a.Sleep(2, "sleeper"));
  StartRoutine(a, a.AwaitHandle(sleeper));
  Steps(4);
  // The awaiter comes later in the pass, so it sees the end in the same frame.
  EXPECT_EQ(a.trace, (Trace{"sleeper first@0", "sleeper ends@2", "sleeper destroyed", "awaiter resumed@2"}));

  a.trace.clear();
  // An ended handle and an empty one behave alike. Both awaiters finish inside StartRoutine, in
  // frame 4 after the four Steps above.
  RoutineHandle ended = sleeper;
  StartRoutine(a, a.AwaitHandle(ended));
  StartRoutine(a, a.AwaitHandle(RoutineHandle{}));
  EXPECT_EQ(a.trace, (Trace{"awaiter resumed@4", "awaiter resumed@4"}));  // no suspension
}

TEST_F(RoutineFixture, AwaitingATaskRunsAChildAndContinuesWhenItEnds) {
  auto& a = e.CreateObject("a")->AddComponent<Awaiter>();
  RoutineHandle parent = StartRoutine(a, a.Parent());
  EXPECT_EQ(a.trace, (Trace{"parent head", "child first@0"}));
  // The child counts as a routine of its own while its parent waits, which makes two.
  EXPECT_EQ(e.routines().RunningCount(), 2u);
  Steps(4);
  EXPECT_EQ(a.trace, (Trace{"parent head", "child first@0", "child ends@2", "child destroyed", "parent after child@2",
                            "parent ends@3", "parent destroyed"}));
  EXPECT_FALSE(IsRunning(parent));

  a.trace.clear();
  // If each finished child resumed the parent through a nested call, this many would pile up on
  // the stack. All of them also have to finish inside this one StartRoutine call, hence the
  // unchanged frame 4.
  StartRoutine(a, a.ManyInstantChildren(20000));  // children ending at once never suspend nor nest
  EXPECT_EQ(a.syncChildren, 20000);
  EXPECT_EQ(a.trace, (Trace{"all children done@4"}));
}

TEST_F(RoutineFixture, StoppingTheParentStopsTheChildAndAFailingChildEndsTheParent) {
  auto& a = e.CreateObject("a")->AddComponent<Awaiter>();
  RoutineHandle parent = StartRoutine(a, a.Parent());
  e.Step();
  // Both are suspended, so both frames are destroyed within this call, the child's before the
  // parent's.
  StopRoutine(parent);
  EXPECT_EQ(e.routines().RunningCount(), 0u);
  EXPECT_EQ(a.trace, (Trace{"parent head", "child first@0", "child destroyed", "parent destroyed"}));

  a.trace.clear();
  LogCapture log;
  parent = StartRoutine(a, a.GrandparentOfFailing());
  Steps(2);
  EXPECT_FALSE(IsRunning(parent));
  EXPECT_EQ(e.routines().RunningCount(), 0u);
  EXPECT_EQ(a.trace, (Trace{"parent destroyed", "grandparent destroyed"}));
  // One failure gives one log entry, although it ends three routines.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("child failed"));

  a.trace.clear();
  parent = StartRoutine(a, a.ParentStoppedByItsChild());  // the child ends at once, the parent is stopped
  EXPECT_EQ(a.trace, (Trace{"parent destroyed"}));
  EXPECT_EQ(e.routines().RunningCount(), 0u);
}

TEST(Routine, EngineTeardownDestroysSuspendedFrames) {
  // Declared outside the inner scope so that it outlives the engine, whose destruction at the end
  // of that scope is what the test observes.
  Trace trace;
  {
    Engine e;
    Probe& p = e.CreateObject("p")->AddComponent<Probe>();
    StartRoutine(p, p.Forever());
    e.Step();
    // The frame destructor writes into the probe's trace; copy it out as the probe dies.
    struct Copy : Component {
      Probe* p;
      Trace* out;
      Copy(Probe* probe, Trace* o) : p(probe), out(o) {}
      // Copies the trace while the probe still exists. The expected line is only present if the
      // coroutine frame was destroyed before this call, so the check also fixes that order.
      void OnDestroy() override { *out = p->trace; }
    };
    p.object().AddComponent<Copy>(&p, &trace);
  }
  EXPECT_EQ(trace, (Trace{"forever frame destroyed"}));
}

}  // namespace
}  // namespace plat
