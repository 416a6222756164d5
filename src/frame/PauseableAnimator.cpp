#include "frame/PauseableAnimator.hpp"

#include "platform/scene/Object.h"

plat::Animator* PauseableAnimator::Target() {
  if (_animator.IsEmpty()) _animator = plat::Ref<plat::Animator>(object().GetComponent<plat::Animator>());
  return _animator.get();
}

void PauseableAnimator::OnStart() {
  Target();
  Pauseable::OnStart();
}

void PauseableAnimator::Pause() {
  if (_paused) return;
  if (plat::Animator* a = Target()) {
    _speedBeforePause = a->speed();
    a->SetSpeed(0);
  }
  Pauseable::Pause();
}

void PauseableAnimator::Resume() {
  if (!_paused) return;
  // Uses the stored reference, not Target(), so an animator that Pause() never captured is not
  // given a speed.
  if (plat::Animator* a = _animator.get()) a->SetSpeed(_speedBeforePause);
  Pauseable::Resume();
}

void PauseableAnimator::Describe(nlohmann::json& out) const {
  const plat::Animator* a = _animator.get();
  if (!a) return;
  out["clip"] = a->currentClip();
  out["time"] = a->time();
  out["speed"] = a->speed();
}
