#pragma once
// Base for components whose own per-frame work must stop during the freeze. Subclasses work in the
// *WithPause hooks and use these clocks instead of the frame time, so frozen time never counts.
#include "frame/Pauseable.hpp"

class PauseableCustom : public Pauseable {
 public:
  float deltaTime = 0;
  float totalTime = 0;
  float deltaTimeFixed = 0;
  float totalTimeFixed = 0;

  void Pause() override;
  void Resume() override;
  std::string_view Kind() const override { return "custom"; }
  void Describe(nlohmann::json& out) const override { out["totalTime"] = totalTime; }
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnFixedStep() override;
  virtual void FixedUpdateWithPause() {}
  virtual void UpdateWithPause() {}
  virtual void LateUpdateWithPause() {}
};
