/*
 * Lets a show/hide controller stand in for an overlay's own animation. Play subscribes to the
 * event of the chosen direction, announces the start and triggers the controller, whose report
 * then completes the animation.
 */
#include "ui/UIOverlayAnimation.hpp"

#include "platform/scene/Assets.h"
#include "ui/UIAnimationController.hpp"

void UIOverlayAnimation::Play() {
  UIAnimationController* controller = animationController.get();
  if (!controller) {
    // Nothing to play: started and done, so the overlay is not left waiting.
    AnimationStarted();
    AnimationComplete();
    return;
  }
  if (animationType == AnimationType::OPEN)
    controller->OnShown.SubscribeOnce(this, &UIOverlayAnimation::ControllerDone);
  else
    controller->OnHidden.SubscribeOnce(this, &UIOverlayAnimation::ControllerDone);
  // Subscription and start both precede PlayAnimation, so a controller that reports within the
  // call is still heard, and completion cannot come before the start.
  AnimationStarted();
  PlayAnimation();
}

void UIOverlayAnimation::PlayAnimation() {
  if (UIAnimationController* controller = animationController.get()) {
    if (animationType == AnimationType::OPEN)
      controller->Show(false);
    else
      controller->Hide(false);
  }
}

void UIOverlayAnimation::ControllerDone() {
  if (UIAnimationController* controller = animationController.get()) {
    // Both events are released, which also drops a subscription left by an earlier play in the
    // other direction.
    controller->OnShown.Unsubscribe(this, &UIOverlayAnimation::ControllerDone);
    controller->OnHidden.Unsubscribe(this, &UIOverlayAnimation::ControllerDone);
  }
  AnimationComplete();
}

void UIOverlayAnimation::ReadFields(const plat::FieldReader& r) {
  OverlayAnimation::ReadFields(r);
  r.ReadRef("animationController", animationController);
}
