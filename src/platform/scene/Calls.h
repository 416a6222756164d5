#pragma once
// Delayed and repeating calls, on game time unless asked for real time. They keep running while
// their owner is inactive and are cancelled when it is destroyed or marked (or its token dies).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Owner.h"

namespace plat {

struct FrameTime;

enum class TimeBase { Game, Real };

class CallHandle {
 public:
  CallHandle() = default;
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const CallHandle&) const = default;
  std::uint64_t id() const { return id_; }

 private:
  friend class Calls;
  explicit CallHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

class Calls {
 public:
  Calls();
  ~Calls();
  CallHandle Invoke(Owner owner, double seconds, std::function<void()> fn, TimeBase base = TimeBase::Game, int tag = 0);
  CallHandle InvokeRepeating(Owner owner, double firstDelay, double interval, std::function<void()> fn,
                             TimeBase base = TimeBase::Game, int tag = 0);
  void Cancel(CallHandle h);
  void CancelAll(const Owner& owner, std::optional<int> tag = {});
  bool IsPending(CallHandle h) const;
  std::size_t PendingCount() const;

  // Engine phase 9. `t` holds the frame's clock values. Calls scheduled while it runs belong to the
  // next phase.
  void RunDue(const FrameTime& t);
  void Clear();
  // Where "now" is read when scheduling: the given clock, or (null, the default) the current engine's
  // frame time, falling back to the clock of the last RunDue when no engine exists.
  void SetClock(const FrameTime* clock);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// On the current engine.
CallHandle Invoke(Owner owner, double seconds, std::function<void()> fn, TimeBase base = TimeBase::Game, int tag = 0);
CallHandle InvokeRepeating(Owner owner, double firstDelay, double interval, std::function<void()> fn,
                           TimeBase base = TimeBase::Game, int tag = 0);
void CancelCall(CallHandle h);
void CancelAllCalls(const Owner& owner, std::optional<int> tag = {});
bool IsPending(CallHandle h);

// Main-thread dispatcher: actions posted from any thread run on the main thread in the dispatcher
// phase of a later frame, FIFO, never inline.
class MainThread {
 public:
  static void Post(std::function<void()> action);
  static void Drain();     // engine phase 3: runs what was posted before this call began
  static void Shutdown();  // later posts are dropped
  static void Reset();     // a new engine starts accepting posts again
};

}  // namespace plat
