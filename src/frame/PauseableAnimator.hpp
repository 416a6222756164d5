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

 private:
  plat::Animator* Target();
};
