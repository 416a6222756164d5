/*
 * Schedules the completion of a fixed-length overlay animation; each Play cancels the pending
 * completion before scheduling its own, so playing again restarts the wait.
 */
#include "ui/OverlayTimedAnimation.hpp"

#include "platform/scene/Assets.h"

void OverlayTimedAnimation::Play() {
  OverlayAnimation::Play();
  plat::CancelCall(_completion);
  _completion =
      plat::Invoke(plat::Owner(this), static_cast<double>(delay) + animationTime, [this] { AnimationComplete(); });
}

void OverlayTimedAnimation::ReadFields(const plat::FieldReader& r) {
  OverlayAnimation::ReadFields(r);
  r.Read("animationTime", animationTime);
  r.Read("delay", delay);
}
