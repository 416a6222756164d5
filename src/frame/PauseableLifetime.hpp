#pragma once
// Removes its object after a number of seconds on the freeze's clock: while frozen the countdown
// waits, so what the freeze holds (a burst, a sound playing on after its pickup) is never removed
// mid-freeze and goes on for the rest of its time after the thaw.
#include "frame/PauseableCustom.hpp"

class PauseableLifetime : public PauseableCustom {
 public:
  // Starts (or restarts) the countdown: the object goes after `seconds` of unfrozen time.
  void RemoveAfter(float seconds);
  void UpdateWithPause() override;
  std::string_view Kind() const override { return "lifetime"; }
  // The countdown, when one runs ("removeIn", seconds).
  void Describe(nlohmann::json& out) const override;

 protected:
  // When the countdown runs out: destroys the object.
  virtual void LifetimeOver();

 private:
  float _removeIn = -1;  // below 0 while no countdown runs
};
