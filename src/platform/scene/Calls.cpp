#include "platform/scene/Calls.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace plat {

namespace {

// Ids are unique across engines and grow with scheduling order, which breaks ties between equal
// due times.
std::atomic<std::uint64_t> g_nextCallId{0};

constexpr double kDueEpsilon = 1e-6;

bool RethrowWanted() { return Engine::HasCurrent() && Engine::Current().config().rethrowExceptions; }

void Report(const Component* owner, const char* what) {
  if (Engine::HasCurrent())
    Engine::Current().ReportException(owner, what);
  else
    Log::Error(std::string("Exception in ") + (owner ? owner->TypeName() : std::string("engine callback")) + ": " +
               what);
}

// Runs a game callback: an exception is logged naming the owner's type (or escapes when the engine
// rethrows) and the phase goes on.
template <class F>
void RunGuarded(const Component* owner, F&& f) {
  if (RethrowWanted()) {
    f();
    return;
  }
  try {
    f();
  } catch (const std::exception& ex) {
    Report(owner, ex.what());
  } catch (...) {
    Report(owner, "unknown exception");
  }
}

const Component* OwnerComponent(const Owner& o) { return dynamic_cast<const Component*>(o.entity()); }

}  // namespace

struct Calls::Impl {
  struct Entry {
    Owner owner;
    double due = 0;
    double interval = 0;
    bool repeating = false;
    TimeBase base = TimeBase::Game;
    int tag = 0;
    std::function<void()> fn;  // moved out while it runs
  };

  std::map<std::uint64_t, Entry> entries;  // by id = scheduling order
  const FrameTime* clock = nullptr;
  FrameTime last;

  const FrameTime& Now() const {
    if (clock) return *clock;
    return Engine::HasCurrent() ? Engine::Current().time() : last;
  }
  static double NowOf(const FrameTime& t, TimeBase base) {
    return base == TimeBase::Real ? t.realTimeSinceStart : t.gameTime;
  }

  CallHandle Schedule(Owner owner, double delay, double interval, bool repeating, std::function<void()> fn,
                      TimeBase base, int tag) {
    if (!fn) return {};
    if (owner.kind() == Owner::Kind::None) {
      Log::Warning("A delayed call without an owner was not scheduled");
      return {};
    }
    if (!owner.IsAlive()) return {};  // a destroyed owner's calls are cancelled anyway
    const std::uint64_t id = ++g_nextCallId;
    Entry e;
    e.owner = std::move(owner);
    e.due = NowOf(Now(), base) + delay;
    e.interval = interval;
    e.repeating = repeating;
    e.base = base;
    e.tag = tag;
    e.fn = std::move(fn);
    entries.emplace(id, std::move(e));
    return CallHandle(id);
  }

  // The callback dies after the entry is unlinked: its captures' destructors may cancel calls.
  void Erase(std::map<std::uint64_t, Entry>::iterator it) {
    std::function<void()> dying = std::move(it->second.fn);
    entries.erase(it);
  }
};

Calls::Calls() : impl_(std::make_unique<Impl>()) {}
Calls::~Calls() { Clear(); }

CallHandle Calls::Invoke(Owner owner, double seconds, std::function<void()> fn, TimeBase base, int tag) {
  return impl_->Schedule(std::move(owner), seconds, 0, false, std::move(fn), base, tag);
}

CallHandle Calls::InvokeRepeating(Owner owner, double firstDelay, double interval, std::function<void()> fn,
                                  TimeBase base, int tag) {
  return impl_->Schedule(std::move(owner), firstDelay, interval, true, std::move(fn), base, tag);
}

void Calls::Cancel(CallHandle h) {
  auto it = impl_->entries.find(h.id());
  if (it != impl_->entries.end()) impl_->Erase(it);
}

void Calls::CancelAll(const Owner& owner, std::optional<int> tag) {
  std::vector<std::uint64_t> ids;
  for (auto& [id, e] : impl_->entries)
    if (e.owner == owner && (!tag || e.tag == *tag)) ids.push_back(id);
  for (std::uint64_t id : ids) Cancel(CallHandle(id));
}

bool Calls::IsPending(CallHandle h) const {
  auto it = impl_->entries.find(h.id());
  return it != impl_->entries.end() && it->second.owner.IsAlive();
}

std::size_t Calls::PendingCount() const {
  return static_cast<std::size_t>(std::count_if(impl_->entries.begin(), impl_->entries.end(),
                                                [](const auto& kv) { return kv.second.owner.IsAlive(); }));
}

void Calls::RunDue(const FrameTime& t) {
  Impl& impl = *impl_;
  impl.last = t;
  // The phase works on the calls due when it begins: calls scheduled while it runs, and repeats that
  // fall due again, wait for the next phase.
  struct Due {
    double due;
    std::uint64_t id;
  };
  std::vector<Due> due;
  std::vector<std::uint64_t> dead;
  for (auto& [id, e] : impl.entries) {
    if (!e.owner.IsAlive()) {
      dead.push_back(id);
      continue;
    }
    if (Impl::NowOf(t, e.base) >= e.due - kDueEpsilon) due.push_back({e.due, id});
  }
  for (std::uint64_t id : dead) Cancel(CallHandle(id));
  std::stable_sort(due.begin(), due.end(),
                   [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.id < b.id; });

  for (const Due& d : due) {
    auto it = impl.entries.find(d.id);
    if (it == impl.entries.end()) continue;  // cancelled by an earlier callback
    Impl::Entry& e = it->second;
    if (!e.owner.IsAlive()) {
      impl.Erase(it);
      continue;
    }
    const Component* owner = OwnerComponent(e.owner);
    std::function<void()> fn = std::move(e.fn);
    if (!e.repeating) {
      impl.entries.erase(it);  // no longer pending inside its own callback
      RunGuarded(owner, fn);
      continue;
    }
    // Next due from the previous due, so the rhythm never drifts with frame lengths.
    e.due = e.interval > 0 ? e.due + e.interval : Impl::NowOf(t, e.base);
    struct PutBack {
      Impl& impl;
      std::uint64_t id;
      std::function<void()>& fn;
      ~PutBack() {
        auto again = impl.entries.find(id);
        if (again != impl.entries.end()) again->second.fn = std::move(fn);  // unless cancelled meanwhile
      }
    } putBack{impl, d.id, fn};
    RunGuarded(owner, fn);
  }
}

void Calls::Clear() {
  // Callbacks die outside the table: their captures' destructors may cancel or schedule.
  auto old = std::move(impl_->entries);
  impl_->entries.clear();
  old.clear();
}

void Calls::SetClock(const FrameTime* clock) { impl_->clock = clock; }

// --- On the current engine -----------------------------------------------------------------------

CallHandle Invoke(Owner owner, double seconds, std::function<void()> fn, TimeBase base, int tag) {
  return Engine::Current().calls().Invoke(std::move(owner), seconds, std::move(fn), base, tag);
}
CallHandle InvokeRepeating(Owner owner, double firstDelay, double interval, std::function<void()> fn, TimeBase base,
                           int tag) {
  return Engine::Current().calls().InvokeRepeating(std::move(owner), firstDelay, interval, std::move(fn), base, tag);
}
void CancelCall(CallHandle h) {
  if (Engine::HasCurrent()) Engine::Current().calls().Cancel(h);
}
void CancelAllCalls(const Owner& owner, std::optional<int> tag) {
  if (Engine::HasCurrent()) Engine::Current().calls().CancelAll(owner, tag);
}
bool IsPending(CallHandle h) { return Engine::HasCurrent() && Engine::Current().calls().IsPending(h); }

// --- Main-thread dispatcher ----------------------------------------------------------------------

namespace {

struct Dispatcher {
  std::mutex mutex;
  std::deque<std::function<void()>> queue;
  bool shutDown = false;
};

Dispatcher& TheDispatcher() {
  static Dispatcher d;
  return d;
}

}  // namespace

void MainThread::Post(std::function<void()> action) {
  if (!action) return;
  Dispatcher& d = TheDispatcher();
  std::unique_lock lock(d.mutex);
  if (d.shutDown) {
    lock.unlock();  // the action (and its captures) dies outside the lock
    return;
  }
  d.queue.push_back(std::move(action));
}

void MainThread::Drain() {
  Dispatcher& d = TheDispatcher();
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(d.mutex);
    batch.swap(d.queue);  // posts from here on, including the actions' own, run next frame
  }
  while (!batch.empty()) {
    std::function<void()> action = std::move(batch.front());
    batch.pop_front();
    if (RethrowWanted()) {
      try {
        action();
      } catch (...) {
        // Keep the rest of this batch ahead of later posts.
        std::lock_guard lock(d.mutex);
        if (!d.shutDown)
          d.queue.insert(d.queue.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
        throw;
      }
    } else {
      RunGuarded(nullptr, action);
    }
  }
}

void MainThread::Shutdown() {
  Dispatcher& d = TheDispatcher();
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(d.mutex);
    d.shutDown = true;
    dropped.swap(d.queue);
  }
}

void MainThread::Reset() {
  Dispatcher& d = TheDispatcher();
  std::lock_guard lock(d.mutex);
  d.shutDown = false;
}

}  // namespace plat
