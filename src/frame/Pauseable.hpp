#pragma once
// Base of everything the freeze facility can hold still. A pauseable registers with the
// PauseManager when its scene starts and leaves it when destroyed; the manager then freezes and
// thaws all of them at once. Pause and Resume are idempotent: a second Pause does nothing until
// Resume, so a frozen thing never remembers its own frozen state as the one to go back to. Resume
// gives back only what Pause captured; a kind whose component is missing just flips the flag.
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/Component.h"

class Pauseable : public plat::Component {
 public:
  // Set-up step: registers with the manager (frozen at once if the manager is frozen).
  void OnStart() override;
  // Tear-down step: unregisters, if the manager still exists.
  void OnDestroy() override;
  virtual void Pause();
  virtual void Resume();
  bool IsPaused() const { return _paused; }

  // For the trace and the dump: what kind of thing this holds, whether the freeze is holding
  // something that was running (a burst mid-flight, a playing sound), and that thing's state.
  virtual std::string_view Kind() const { return "pauseable"; }
  virtual bool IsHolding() const { return _paused; }
  virtual void Describe(nlohmann::json& /*out*/) const {}

 protected:
  bool _paused = false;
};
