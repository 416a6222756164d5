/*
 * Keeps one count of running animations for opening and one for closing, raised by each start and
 * lowered by each completion. AddAnimation hooks the handler up to an animation's two events, and
 * OnDestroy unhooks it from those that can still be reached.
 */
#include "ui/OverlayAnimationHandler.hpp"

#include <algorithm>

#include "ui/OverlayAnimation.hpp"

void OverlayAnimationHandler::AddAnimation(OverlayAnimation& animation) {
  const plat::Ref<OverlayAnimation> ref(&animation);
  // A second entry for the same animation is refused, so the list holds it once.
  if (std::find(_animations.begin(), _animations.end(), ref) != _animations.end()) return;
  _animations.push_back(ref);
  animation.OnAnimationStarted.Subscribe(this, &OverlayAnimationHandler::AnimationStarted);
  animation.OnAnimationComplete.Subscribe(this, &OverlayAnimationHandler::AnimationComplete);
}

void OverlayAnimationHandler::AnimationStarted(OverlayAnimation& animation) {
  if (animation.animationType == OverlayAnimation::AnimationType::OPEN)
    ++_currentOpenAnimations;
  else
    ++_currentCloseAnimations;
}

void OverlayAnimationHandler::AnimationComplete(OverlayAnimation& animation) {
  // Never below zero: a completion without its start (a replayed animation) must not hide a running one.
  if (animation.animationType == OverlayAnimation::AnimationType::OPEN)
    _currentOpenAnimations = std::max(0, _currentOpenAnimations - 1);
  else
    _currentCloseAnimations = std::max(0, _currentCloseAnimations - 1);
  // A listener of the first event may destroy this handler, so the weak reference is tested before
  // a member is read again. Both counts are tested whichever kind completed: with no close
  // animation running, the end of an open one raises OnCloseAnimationsDone too.
  const plat::Ref<OverlayAnimationHandler> self(this);
  if (_currentCloseAnimations == 0) OnCloseAnimationsDone.Raise();
  if (self && _currentOpenAnimations == 0) OnOpenAnimationsDone.Raise();
}

void OverlayAnimationHandler::OnDestroy() {
  for (const plat::Ref<OverlayAnimation>& a : _animations)
    if (OverlayAnimation* animation = a.PeekUntilReleased()) {
      animation->OnAnimationStarted.Unsubscribe(this, &OverlayAnimationHandler::AnimationStarted);
      animation->OnAnimationComplete.Unsubscribe(this, &OverlayAnimationHandler::AnimationComplete);
    }
  _animations.clear();
}
