/*
 * Repeats the subclass's AttentionAnimation() from a routine for as long as _lookingForAttention
 * is set. Events of the button and of the show/hide animation set or clear that flag through
 * StartLookingForAttention() and Stop(), while StartAnimation() and StopAnimation() deal with the
 * routine. A set flag does not mean a running routine: the flag can wait until the object is
 * enabled again.
 */
#include "ui/ButtonAttention.hpp"

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "ui/ButtonBase.hpp"
#include "ui/OverlayManager.hpp"
#include "ui/UIShowHideAnimation.hpp"

void ButtonAttention::OnStart() {
  if (!_showHideAnimation)
    _showHideAnimation = plat::Ref<UIShowHideAnimation>(object().GetComponent<UIShowHideAnimation>());
  if (UIShowHideAnimation* a = _showHideAnimation.get()) {
    a->OnAnimationStart.SubscribeOnce(this, &ButtonAttention::AnimationControllerStop);
    a->OnAnimationEnd.SubscribeOnce(this, &ButtonAttention::AnimationControllerStart);
    a->OnHidden.SubscribeOnce(this, &ButtonAttention::StopLookingForAttention);
  }
  if (ButtonBase* button = GetButtonBase(); button && button->IsVisuallyEnabled()) StartLookingForAttention();
}

void ButtonAttention::OnEnable() {
  // Before OnStart the show/hide animation may not have been looked up yet, so the first start is
  // left to OnStart.
  if (_lookingForAttention && HasStarted()) StartAnimation();
}

void ButtonAttention::OnDestroy() {
  plat::Tweens::KillTweens(&object(), true);
  // Mirrors the subscriptions made in OnStart; the base call below removes those on the button.
  if (UIShowHideAnimation* a = _showHideAnimation.PeekUntilReleased()) {
    a->OnAnimationStart.Unsubscribe(this, &ButtonAttention::AnimationControllerStop);
    a->OnAnimationEnd.Unsubscribe(this, &ButtonAttention::AnimationControllerStart);
    a->OnHidden.Unsubscribe(this, &ButtonAttention::StopLookingForAttention);
  }
  ButtonComponent::OnDestroy();
}

void ButtonAttention::Stop() {
  // Virtual, so a subclass such as ButtonAttentionPulse also settles its tween here.
  StopAnimation();
  _lookingForAttention = false;
}

void ButtonAttention::Pressed() { Stop(); }
void ButtonAttention::VisuallyDisabled() { Stop(); }
void ButtonAttention::StopLookingForAttention() { Stop(); }
void ButtonAttention::AnimationControllerStop() { Stop(); }
void ButtonAttention::AnimationControllerStart() { StartLookingForAttention(); }

void ButtonAttention::StartLookingForAttention() {
  // A repeated call returns here and leaves the current beat undisturbed.
  if (_lookingForAttention) return;
  ButtonBase* button = GetButtonBase();
  if (!button || !button->IsEnabled() || !button->IsVisuallyEnabled() || !object().activeInHierarchy()) return;
  StopAnimation();
  _lookingForAttention = true;
  if (_debug) plat::Log::Info("I am starting to look for attention");
  // May start nothing when the show/hide animation is not shown. The flag then stays set; the next
  // animation start clears it and the animation's end sets it again.
  StartAnimation();
}

bool ButtonAttention::ShowHideAnimationShown() {
  UIShowHideAnimation* a = _showHideAnimation.get();
  return !a || a->IsShown();
}

void ButtonAttention::StartAnimation() {
  ButtonBase* button = GetButtonBase();
  if (!_lookingForAttention || !ShowHideAnimationShown() || !button || !button->IsVisuallyEnabled()) return;
  // One routine at a time, or two beats would overlap.
  if (plat::IsRunning(_routine) || !object().activeInHierarchy()) return;
  _routine = plat::StartRoutine(*this, LookForAttention());
}

void ButtonAttention::StopAnimation() {
  // Ends every routine of this component, including one a subclass might start on it.
  plat::StopAllRoutines(*this);
  _routine = {};
}

plat::Task ButtonAttention::LookForAttention() {
  while (_lookingForAttention) {
    const bool paused = pauseAttentionSeekingWhenOverlaysAreVisible && OverlayManager::HasInstance() &&
                        OverlayManager::script()->HasVisibleOverlay();
    if (!paused) AttentionAnimation();
    // The wait also runs while paused, so a closed overlay is noticed at the next beat: with the
    // defaults, 0.8 + 0.4 = 1.2 seconds at the latest.
    co_await plat::WaitSeconds{time + delay};
  }
}

void ButtonAttention::ReadFields(const plat::FieldReader& r) {
  ButtonComponent::ReadFields(r);
  r.Read("time", time);
  r.Read("delay", delay);
  r.Read("_debug", _debug);
  r.Read("pauseAttentionSeekingWhenOverlaysAreVisible", pauseAttentionSeekingWhenOverlaysAreVisible);
  r.ReadRef("_showHideAnimation", _showHideAnimation);
}
