#pragma once
// Freezes an animator by setting its speed to 0 and gives the remembered speed back on thaw.
#include "frame/Pauseable.hpp"
#include "platform/render/Animator.h"

class PauseableAnimator : public Pauseable {
 public:
  plat::Ref<plat::Animator> _animator;  // looked up on this object when not set
  float _speedBeforePause = 1;

  void OnStart() override;
  void Pause() override;
  void Resume() override;
  std::string_view Kind() const override { return "animator"; }
  bool IsHolding() const override { return _paused && _animator.get() && _speedBeforePause > 0; }
  void Describe(nlohmann::json& out) const override;

 private:
  plat::Animator* Target();
};
