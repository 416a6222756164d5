#pragma once
// Callbacks after real time, unaffected by the game's clock: they run on one persistent object,
// "TimeUtilRunner", made on first use and kept across scene changes (and made again if it was
// destroyed). A callback runs in the first delayed-call phase that begins after it was scheduled
// and finds it due, never inside the call that schedules it: a caller that must show a value at
// once calls its handler itself.
#include <functional>

#include "platform/scene/Calls.h"
#include "platform/scene/Component.h"

class TimeUtil {
 public:
  class Runner : public plat::Component {
   public:
    void InvokeRealtime(std::function<void()> action, float delay);
    // Calls `action` after `delay` real seconds, then every `repeatRate` seconds without drift, until
    // cancelled. The cancel action may be called any time, also after the runner is gone.
    std::function<void()> InvokeRepeatingRealtime(std::function<void()> action, float delay, float repeatRate);
  };

  static Runner& runner();
  static void InvokeRealtime(std::function<void()> action, float delay);
  static std::function<void()> InvokeRepeatingRealtime(std::function<void()> action, float delay, float repeatRate);

  static constexpr const char* RUNNER_NAME = "TimeUtilRunner";
};
