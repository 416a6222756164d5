/*
 * Times the completion with a delayed call; a replay cancels the one still pending.
 */
#include "ui/OverlayTimedAnimation.hpp"

void OverlayTimedAnimation::Play() {
  OverlayAnimation::Play();
  plat::CancelCall(_completion);
  _completion =
      plat::Invoke(plat::Owner(this), static_cast<double>(delay) + animationTime, [this] { AnimationComplete(); });
}
