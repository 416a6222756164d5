/*
 * Schedules calls on the real time base and ties them to a Runner component created on demand. The
 * static functions fetch that component through runner() and forward to its methods of the same
 * name.
 */
#include "frame/TimeUtil.hpp"

#include <utility>

#include "platform/scene/Engine.h"
#include "platform/scene/PerEngine.h"

namespace {

plat::Ref<TimeUtil::Runner>& RunnerRef() {
  static plat::PerEngine<plat::Ref<TimeUtil::Runner>> runner;
  return runner.Get();
}

}  // namespace

void TimeUtil::Runner::InvokeRealtime(std::function<void()> action, float delay) {
  plat::Invoke(plat::Owner(this), delay, std::move(action), plat::TimeBase::Real);
}

std::function<void()> TimeUtil::Runner::InvokeRepeatingRealtime(std::function<void()> action, float delay,
                                                                float repeatRate) {
  // The returned closure keeps the handle and a Ref to the runner, so calling it after the runner
  // is destroyed does nothing.
  const plat::CallHandle call =
      plat::InvokeRepeating(plat::Owner(this), delay, repeatRate, std::move(action), plat::TimeBase::Real);
  // Call ids are unique across engines, so a late cancel can never stop someone else's call.
  return [runner = plat::Ref<Runner>(this), call] {
    if (runner) plat::CancelCall(call);
  };
}

TimeUtil::Runner& TimeUtil::runner() {
  // This is a reference to the stored slot, so the assignment below is what later calls find. A
  // destroyed runner reads as null here and a new one is built in its place.
  plat::Ref<Runner>& ref = RunnerRef();
  if (Runner* r = ref.get()) return *r;
  plat::Engine& engine = plat::Engine::Current();
  plat::ObjectRef object = engine.CreateObject(RUNNER_NAME);
  Runner& r = object->AddComponent<Runner>();
  engine.KeepAcrossScenes(object.get());
  ref = plat::Ref<Runner>(&r);
  return r;
}

void TimeUtil::InvokeRealtime(std::function<void()> action, float delay) {
  runner().InvokeRealtime(std::move(action), delay);
}

std::function<void()> TimeUtil::InvokeRepeatingRealtime(std::function<void()> action, float delay, float repeatRate) {
  return runner().InvokeRepeatingRealtime(std::move(action), delay, repeatRate);
}
