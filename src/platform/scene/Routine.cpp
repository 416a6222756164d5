#include "platform/scene/Routine.h"

#include <atomic>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace plat {

namespace {

// Ids are unique across engines, so a handle kept from an earlier engine never names a newcomer.
std::atomic<std::uint64_t> g_nextRoutineId{0};

// "Due" tolerance: float frame times summed in double must not miss a due time by a rounding step.
constexpr double kDueEpsilon = 1e-6;

enum class WaitKind { None, NextFrame, GameTime, RealTime, EndOfFrame, Until, While, Routine };

}  // namespace

struct Routines::Impl {
  struct Record {
    std::uint64_t id = 0;
    Ref<Component> owner;
    Task::Handle handle;
    std::uint64_t startFrame = 0;
    std::uint64_t lastPassFrame = 0;  // frame of the last routine pass that resumed it (0: none)
    bool running = true;              // false from the stop on
    bool inStep = false;              // a step of it is executing: its frame must stay alive
    std::uint64_t parent = 0;         // the routine awaiting this one as a Task child

    WaitKind wait = WaitKind::None;
    std::uint64_t waitFrame = 0;  // frame in which the wait began
    double due = 0;
    std::function<bool()> predicate;
    std::uint64_t waitRoutine = 0;
  };

  enum class Phase { Outside, Pass, EndOfFrame };

  std::vector<std::unique_ptr<Record>> records;  // start order
  std::unordered_map<std::uint64_t, Record*> running;
  // FIFO of routines waiting for the end of a frame. The phase takes the queue as it finds it, so a
  // wait begun once the phase has started (in it, or in the destroy and scene phases after it)
  // belongs to the next frame's.
  std::deque<std::uint64_t> endOfFrameQueue;
  Phase phase = Phase::Outside;
  std::uint64_t phaseFrame = 0;
  int depth = 0;  // nested scheduler activity; records are compacted only at 0
  FrameTime last;

  const FrameTime& Now() const { return Engine::HasCurrent() ? Engine::Current().time() : last; }

  Record* Find(std::uint64_t id) const {
    auto it = running.find(id);
    return it == running.end() ? nullptr : it->second;
  }

  static bool OwnerOk(const Record& r) {
    const Component* c = r.owner.get();
    return c && c->object().activeInHierarchy();
  }

  RoutineHandle Start(Component& owner, Task body, std::uint64_t parent);
  void RunStep(Record& r);
  void AfterStep(Record& r);
  void Stop(Record& r);
  void DestroyFrame(Record& r);
  bool Ready(Record& r, const FrameTime& t);
  void Compact();
  void StopEverything();
};

namespace {

// The step being executed, innermost first. Waits find their routine through it.
struct StepContext {
  Routines::Impl* impl;
  Routines::Impl::Record* record;
  StepContext* outer;
};
StepContext* g_step = nullptr;

class StepScope {
 public:
  StepScope(Routines::Impl& impl, Routines::Impl::Record& r) : ctx_{&impl, &r, g_step} {
    g_step = &ctx_;
    r.inStep = true;
  }
  ~StepScope() {
    ctx_.record->inStep = false;
    g_step = ctx_.outer;
  }
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;

 private:
  StepContext ctx_;
};

class DepthScope {
 public:
  explicit DepthScope(Routines::Impl& impl) : impl_(impl) { ++impl_.depth; }
  ~DepthScope() {
    if (--impl_.depth == 0 && !g_step) impl_.Compact();
  }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

 private:
  Routines::Impl& impl_;
};

// A pass runs in its own phase of the frame; nested passes (a step that steps the engine) put back the outer one.
class PhaseScope {
 public:
  PhaseScope(Routines::Impl& impl, Routines::Impl::Phase phase, std::uint64_t frame)
      : impl_(impl), phase_(impl.phase), frame_(impl.phaseFrame) {
    impl_.phase = phase;
    impl_.phaseFrame = frame;
  }
  ~PhaseScope() {
    impl_.phase = phase_;
    impl_.phaseFrame = frame_;
  }
  PhaseScope(const PhaseScope&) = delete;
  PhaseScope& operator=(const PhaseScope&) = delete;

 private:
  Routines::Impl& impl_;
  Routines::Impl::Phase phase_;
  std::uint64_t frame_;
};

// The context of the step that awaits through `h`, or null (with an error) when `h` is not a
// routine's coroutine being stepped by a scheduler.
StepContext* ContextFor(std::coroutine_handle<> h, const char* what) {
  if (g_step && g_step->record->handle && g_step->record->handle.address() == h.address()) return g_step;
  Log::Error(std::string(what) + " awaited outside a routine step; it never resumes");
  return nullptr;
}

void BeginWait(Routines::Impl::Record& r, WaitKind kind, std::uint64_t frame) {
  r.wait = kind;
  r.waitFrame = frame;
}

bool RethrowWanted() { return Engine::HasCurrent() && Engine::Current().config().rethrowExceptions; }

void Report(const Component* owner, const char* what) {
  if (Engine::HasCurrent())
    Engine::Current().ReportException(owner, what);
  else
    Log::Error(std::string("Exception in ") + (owner ? owner->TypeName() : std::string("routine")) + ": " + what);
}

// Logs the exception that ended a routine (naming its owner's type), or lets it escape when the
// engine is set to rethrow.
void ReportStepException(const Ref<Component>& owner, std::exception_ptr ep) {
  if (RethrowWanted()) std::rethrow_exception(ep);
  const Component* c = owner.PeekUntilReleased();
  try {
    std::rethrow_exception(ep);
  } catch (const std::exception& ex) {
    Report(c, ex.what());
  } catch (...) {
    Report(c, "unknown exception");
  }
}

}  // namespace

// --- Task ----------------------------------------------------------------------------------------

Task::Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();  // never handed to a scheduler
}

Task::Handle Task::Release() { return std::exchange(handle_, {}); }

bool Task::await_suspend(std::coroutine_handle<> awaiting) {
  StepContext* ctx = ContextFor(awaiting, "A Task");
  if (!ctx) return true;
  Routines::Impl& impl = *ctx->impl;
  Routines::Impl::Record& parent = *ctx->record;
  // A stopped routine's step ends at this co_await; the child never runs (this Task frees it).
  if (!parent.running) return true;
  Component* owner = parent.owner.get();
  if (!owner) return true;
  RoutineHandle child = impl.Start(*owner, std::move(*this), parent.id);
  if (!parent.running) return true;  // the child's first step stopped us (or failed)
  if (child && impl.Find(child.id())) return true;
  parent.wait = WaitKind::None;  // ended within its first step: go on like a function call
  return false;
}

// --- Handles and waits ---------------------------------------------------------------------------

bool RoutineHandle::await_ready() const noexcept {
  // A stopped routine must not run past its next co_await, ready or not.
  if (g_step && !g_step->record->running) return false;
  Routines::Impl* impl = g_step ? g_step->impl : nullptr;
  if (!impl) return !IsRunning(*this);
  return id_ == 0 || !impl->Find(id_);
}

void RoutineHandle::await_suspend(std::coroutine_handle<> h) const {
  StepContext* ctx = ContextFor(h, "A routine handle");
  if (!ctx) return;
  auto& r = *ctx->record;
  const std::uint64_t frame = ctx->impl->Now().frameCount;
  if (id_ == r.id) {
    Log::Error("A routine of " + r.owner.PeekUntilReleased()->TypeName() +
               " awaited its own end; it waits one frame instead");
    BeginWait(r, WaitKind::NextFrame, frame);
    return;
  }
  BeginWait(r, WaitKind::Routine, frame);
  r.waitRoutine = id_;
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
  if (StepContext* ctx = ContextFor(h, "NextFrame"))
    BeginWait(*ctx->record, WaitKind::NextFrame, ctx->impl->Now().frameCount);
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
  StepContext* ctx = ContextFor(h, "WaitSeconds");
  if (!ctx) return;
  const FrameTime& now = ctx->impl->Now();
  BeginWait(*ctx->record, WaitKind::GameTime, now.frameCount);
  ctx->record->due = now.gameTime + seconds;
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<> h) const {
  StepContext* ctx = ContextFor(h, "WaitRealSeconds");
  if (!ctx) return;
  const FrameTime& now = ctx->impl->Now();
  BeginWait(*ctx->record, WaitKind::RealTime, now.frameCount);
  ctx->record->due = now.realTimeSinceStart + seconds;
}

void EndOfFrame::await_suspend(std::coroutine_handle<> h) const {
  StepContext* ctx = ContextFor(h, "EndOfFrame");
  if (!ctx) return;
  BeginWait(*ctx->record, WaitKind::EndOfFrame, ctx->impl->Now().frameCount);
  ctx->impl->endOfFrameQueue.push_back(ctx->record->id);
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
  StepContext* ctx = ContextFor(h, "WaitUntil");
  if (!ctx) return;
  BeginWait(*ctx->record, WaitKind::Until, ctx->impl->Now().frameCount);
  ctx->record->predicate = predicate;
}

void WaitWhile::await_suspend(std::coroutine_handle<> h) const {
  StepContext* ctx = ContextFor(h, "WaitWhile");
  if (!ctx) return;
  BeginWait(*ctx->record, WaitKind::While, ctx->impl->Now().frameCount);
  ctx->record->predicate = predicate;
}

// --- Scheduler -----------------------------------------------------------------------------------

RoutineHandle Routines::Impl::Start(Component& owner, Task body, std::uint64_t parent) {
  Task::Handle h = body.Release();
  if (!h) {
    Log::Warning("Routine not started on " + owner.TypeName() + ": the task is empty");
    return {};
  }
  if (owner.IsPendingDestroy()) {
    h.destroy();
    Log::Debug("Routine not started on " + owner.TypeName() + ": the component is being destroyed");
    return {};
  }
  if (!owner.object().activeInHierarchy()) {
    h.destroy();
    Log::Warning("Routine not started on " + owner.TypeName() + ": object \"" + owner.name() + "\" is inactive");
    return {};
  }
  DepthScope depthScope(*this);
  auto rec = std::make_unique<Record>();
  Record& r = *rec;
  r.id = ++g_nextRoutineId;
  r.owner = Ref<Component>(&owner);
  r.handle = h;
  r.startFrame = Now().frameCount;
  r.parent = parent;
  records.push_back(std::move(rec));
  running.emplace(r.id, &r);
  if (parent) {
    // Set before the child's first step, so stopping the parent from inside it stops the child too.
    if (Record* p = Find(parent)) {
      p->wait = WaitKind::Routine;
      p->waitRoutine = r.id;
      p->waitFrame = r.startFrame;
    }
  }
  RunStep(r);
  return RoutineHandle(r.id);
}

void Routines::Impl::RunStep(Record& r) {
  r.wait = WaitKind::None;
  r.predicate = nullptr;
  {
    StepScope scope(*this, r);
    r.handle.resume();
  }
  AfterStep(r);
}

void Routines::Impl::AfterStep(Record& r) {
  if (r.handle.done()) {
    std::exception_ptr ep = r.handle.promise().exception;
    const Ref<Component> owner = r.owner;
    const std::uint64_t parentId = r.parent;
    const std::uint64_t id = r.id;
    Stop(r);
    Record* parent = parentId ? Find(parentId) : nullptr;
    if (parent && (parent->wait != WaitKind::Routine || parent->waitRoutine != id)) parent = nullptr;
    if (ep) {
      // The awaiting routines relied on the child's work: they end with it, up the whole chain.
      for (std::uint64_t child = id; parent; parent = parent->parent ? Find(parent->parent) : nullptr) {
        if (parent->wait != WaitKind::Routine || parent->waitRoutine != child) break;
        child = parent->id;
        Stop(*parent);
      }
      ReportStepException(owner, ep);
      return;
    }
    // A finished child hands over to the routine awaiting it, in the same phase, like a return.
    // Outside these phases (a stop from elsewhere) the parent notices at its next pass.
    if (parent && !parent->inStep && OwnerOk(*parent)) {
      if (phase == Phase::Pass && parent->lastPassFrame != phaseFrame && parent->startFrame < phaseFrame) {
        parent->lastPassFrame = phaseFrame;
        RunStep(*parent);
      } else if (phase == Phase::EndOfFrame) {
        RunStep(*parent);
      }
    }
    return;
  }
  if (!r.running) {
    DestroyFrame(r);  // stopped during the step, which has now reached its co_await
    return;
  }
  if (!OwnerOk(r)) {
    Stop(r);
    return;
  }
  if (r.wait == WaitKind::None) {
    Log::Error("A routine of " + r.owner.PeekUntilReleased()->TypeName() +
               " suspended on something that is not a routine wait; it was stopped");
    Stop(r);
  }
}

void Routines::Impl::DestroyFrame(Record& r) {
  if (r.inStep || !r.handle) return;
  Task::Handle h = std::exchange(r.handle, {});
  r.predicate = nullptr;
  h.destroy();  // may run game destructors, which may start or stop routines
}

void Routines::Impl::Stop(Record& r) {
  if (!r.running) {
    DestroyFrame(r);
    return;
  }
  r.running = false;
  running.erase(r.id);
  // A child started by awaiting a Task is part of this routine's work.
  if (r.wait == WaitKind::Routine)
    if (Record* child = Find(r.waitRoutine); child && child->parent == r.id) Stop(*child);
  DestroyFrame(r);
}

bool Routines::Impl::Ready(Record& r, const FrameTime& t) {
  const bool laterFrame = t.frameCount > r.waitFrame;
  switch (r.wait) {
    case WaitKind::None:
      return false;
    case WaitKind::NextFrame:
      return laterFrame;
    case WaitKind::GameTime:
      return laterFrame && t.gameTime >= r.due - kDueEpsilon;
    case WaitKind::RealTime:
      return laterFrame && t.realTimeSinceStart >= r.due - kDueEpsilon;
    case WaitKind::EndOfFrame:
      return false;
    case WaitKind::Until:
      return laterFrame && (!r.predicate || r.predicate());
    case WaitKind::While:
      return laterFrame && (!r.predicate || !r.predicate());
    case WaitKind::Routine:
      return !Find(r.waitRoutine);
  }
  return false;
}

void Routines::Impl::Compact() {
  std::erase_if(records, [](const std::unique_ptr<Record>& r) { return !r->running && !r->handle && !r->inStep; });
}

void Routines::Impl::StopEverything() {
  // Frame destructors may start routines again; a few rounds settle any sane teardown.
  for (int round = 0; round < 8 && !running.empty(); ++round) {
    DepthScope depthScope(*this);
    const std::size_t n = records.size();
    for (std::size_t i = 0; i < n && i < records.size(); ++i) Stop(*records[i]);
  }
  if (!running.empty()) Log::Error("Routines kept starting while the scheduler shut down");
  endOfFrameQueue.clear();
}

// --- Routines ------------------------------------------------------------------------------------

Routines::Routines() : impl_(std::make_unique<Impl>()) {}

Routines::~Routines() { impl_->StopEverything(); }

RoutineHandle Routines::Start(Component& owner, Task body) { return impl_->Start(owner, std::move(body), 0); }

void Routines::Stop(RoutineHandle h) {
  if (Impl::Record* r = impl_->Find(h.id())) {
    DepthScope depthScope(*impl_);
    impl_->Stop(*r);
  }
}

void Routines::StopAll(const Component& owner) {
  if (impl_->running.empty()) return;  // the common case while a scene unloads
  DepthScope depthScope(*impl_);
  auto& records = impl_->records;
  const std::size_t n = records.size();
  for (std::size_t i = 0; i < n && i < records.size(); ++i) {
    Impl::Record& r = *records[i];
    if (r.running && r.owner.RawSlot() == owner.HandleSlot() && r.owner.RawGeneration() == owner.HandleGeneration())
      impl_->Stop(r);
  }
}

bool Routines::IsRunning(RoutineHandle h) const { return h.id() != 0 && impl_->Find(h.id()) != nullptr; }

RoutineHandle Routines::Current() const {
  for (StepContext* c = g_step; c; c = c->outer)
    if (c->impl == impl_.get()) return RoutineHandle(c->record->id);
  return {};
}

std::size_t Routines::RunningCount() const { return impl_->running.size(); }

void Routines::RunPass(const FrameTime& t) {
  Impl& impl = *impl_;
  impl.last = t;
  DepthScope depthScope(impl);
  PhaseScope phaseScope(impl, Impl::Phase::Pass, t.frameCount);

  // Routines started during the pass were started in this frame and wait for the next one anyway.
  const std::size_t n = impl.records.size();
  for (std::size_t i = 0; i < n; ++i) {
    Impl::Record& r = *impl.records[i];
    if (!r.running || r.inStep || !r.handle) continue;
    if (!Impl::OwnerOk(r)) {
      impl.Stop(r);
      continue;
    }
    if (r.startFrame >= t.frameCount || r.lastPassFrame == t.frameCount) continue;
    bool ready = false;
    try {
      ready = impl.Ready(r, t);
    } catch (...) {
      // A throwing wait condition is the routine's own code failing.
      const Ref<Component> owner = r.owner;
      impl.Stop(r);
      ReportStepException(owner, std::current_exception());
      continue;
    }
    if (!ready || !r.running || r.inStep || !Impl::OwnerOk(r)) continue;
    r.lastPassFrame = t.frameCount;
    impl.RunStep(r);
  }
}

void Routines::RunEndOfFrame(const FrameTime& t) {
  Impl& impl = *impl_;
  impl.last = t;
  DepthScope depthScope(impl);
  PhaseScope phaseScope(impl, Impl::Phase::EndOfFrame, t.frameCount);

  // Waits begun from here on belong to the next frame's phase.
  std::deque<std::uint64_t> batch;
  batch.swap(impl.endOfFrameQueue);
  for (std::uint64_t id : batch) {
    Impl::Record* r = impl.Find(id);
    if (!r || r->wait != WaitKind::EndOfFrame || r->inStep) continue;  // stopped meanwhile
    if (!Impl::OwnerOk(*r)) {
      impl.Stop(*r);
      continue;
    }
    impl.RunStep(*r);
  }
}

void Routines::StopAllNow() { impl_->StopEverything(); }

// --- On the current engine -----------------------------------------------------------------------

RoutineHandle StartRoutine(Component& owner, Task body) {
  return Engine::Current().routines().Start(owner, std::move(body));
}
void StopRoutine(RoutineHandle h) {
  if (Engine::HasCurrent()) Engine::Current().routines().Stop(h);
}
void StopAllRoutines(const Component& owner) {
  if (Engine::HasCurrent()) Engine::Current().routines().StopAll(owner);
}
bool IsRunning(RoutineHandle h) { return Engine::HasCurrent() && Engine::Current().routines().IsRunning(h); }
RoutineHandle CurrentRoutine() {
  return Engine::HasCurrent() ? Engine::Current().routines().Current() : RoutineHandle{};
}

}  // namespace plat
