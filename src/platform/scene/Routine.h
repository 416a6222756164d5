#pragma once
// Routines: C++20 coroutines that wait across frames. Bodies are member or free functions taking
// their parameters by value (a capturing lambda dies before its coroutine frame does).
//
//   plat::Task Blink(int times) { for (int i = 0; i < times; ++i) co_await plat::WaitSeconds{0.5}; }
//   plat::StartRoutine(*this, Blink(3));
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace plat {

class Component;
struct FrameTime;
class Routines;

// The coroutine type of a routine body. Starts suspended; StartRoutine runs its first step.
class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;
  Task(Task&& o) noexcept;
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  ~Task();
  // Awaiting a Task inside a routine runs it as a child routine of the same owner and waits for it.
  // A child that ends within its first step lets the awaiting step go on without suspending.
  // Stopping the awaiting routine stops the child; the child's exception ends both.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> awaiting);
  void await_resume() const noexcept {}
  Handle Release();  // hands the coroutine to the scheduler

 private:
  explicit Task(Handle h) : handle_(h) {}
  Handle handle_;
};

// Suspended at the start and at the end, so the scheduler alone decides when the frame dies.
struct Task::promise_type {
  std::exception_ptr exception;
  Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  std::suspend_always final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() noexcept { exception = std::current_exception(); }
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const RoutineHandle&) const = default;
  std::uint64_t id() const { return id_; }
  // Awaiting a handle waits until that routine has ended.
  bool await_ready() const noexcept;
  void await_suspend(std::coroutine_handle<> awaiting) const;
  void await_resume() const noexcept {}

 private:
  friend class Routines;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

// Wait kinds. A wait of 0 s or less lasts exactly one frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
// Evaluated in each routine pass from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// The routine scheduler of one engine.
class Routines {
 public:
  Routines();
  ~Routines();
  RoutineHandle Start(Component& owner, Task body);  // runs the first step before returning
  void Stop(RoutineHandle h);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle h) const;
  RoutineHandle Current() const;  // valid inside a step
  std::size_t RunningCount() const;

  // Engine phases.
  void RunPass(const FrameTime& t);        // routine pass (phase 10)
  void RunEndOfFrame(const FrameTime& t);  // end-of-frame waits (phase 15)
  void StopAllNow();                       // engine shutdown

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// On the current engine.
RoutineHandle StartRoutine(Component& owner, Task body);
void StopRoutine(RoutineHandle h);
void StopAllRoutines(const Component& owner);
bool IsRunning(RoutineHandle h);
RoutineHandle CurrentRoutine();

}  // namespace plat
