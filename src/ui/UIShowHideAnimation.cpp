/*
 * Keeps an element's shown state and turns Show and Hide into effect events, delayed completion
 * calls and object activation. Either request first runs the start logic, then cancels what the
 * previous one left pending, flips _shown and raises OnShow or OnHide for the effects. Completion
 * is timed by a delayed call, not by the effects' tweens, so it arrives even when no effect is
 * listening. The call handles and the routine handle are shared state: each is cleared before its
 * callback goes on to other work.
 */
#include "ui/UIShowHideAnimation.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/UI.hpp"
#include "ui/UIAnimationComponent.hpp"

void UIShowHideAnimation::OnCreate() {
  PrepareComponents();
  // Authored start-hidden elements take their hidden look before anything is drawn; switching the
  // object off waits for the start step, so the rest of its tree still gets its creation steps.
  if (startHidden) RunStartLogic(false);
}

void UIShowHideAnimation::OnStart() { EnsureStarted(); }

void UIShowHideAnimation::OnDestroy() { KillTweens(); }

void UIShowHideAnimation::PrepareComponents() {
  // Runs at creation and again in the start logic, so Prepare has to accept repeated calls on one
  // component.
  for (UIAnimationComponent* c : object().GetComponents<UIAnimationComponent>()) c->Prepare(this);
}

void UIShowHideAnimation::EnsureStarted() {
  if (!_started) {
    RunStartLogic(true);
  } else if (_deactivatePending) {
    _deactivatePending = false;
    // Completes the deactivation that OnCreate postponed; state and setting are tested again
    // because either may have changed since.
    if (!_shown && setInactiveOnHide) SetObjectActive(false);
  }
}

void UIShowHideAnimation::RunStartLogic(bool deactivate) {
  // Set first, so a listener that calls Show or Hide during the hide below does not enter the
  // start logic again.
  _started = true;
  PrepareComponents();
  // The home position is taken before the hide is played, since an effect may move the rectangle.
  if (plat::RectTransform* r = GetRectTransform()) _startPosition = r->anchoredPosition();
  if (!startHidden) return;
  // Only the effects are told: unlike Hide, this raises neither OnHidden nor OnAnimationEnd.
  PlayHideAnimation(true, 0);
  _shown = false;
  if (!setInactiveOnHide) return;
  if (deactivate)
    SetObjectActive(false);
  else
    _deactivatePending = true;
}

void UIShowHideAnimation::SetObjectActive(bool on) {
  if (object().activeSelf() != on) object().SetActive(on);
}

void UIShowHideAnimation::CancelPending() {
  // Without this, the completion of an interrupted hide would later deactivate an element that has
  // been shown again.
  for (plat::CallHandle* h : {&_activateCall, &_showCompleteCall, &_hideCompleteCall, &_nextFrameCall}) {
    if (*h) plat::CancelCall(*h);
    *h = {};
  }
  if (_nextFrameRoutine) plat::StopRoutine(_nextFrameRoutine);
  _nextFrameRoutine = {};
}

void UIShowHideAnimation::Show(bool instant, float addedDelay) {
  EnsureStarted();
  CancelPending();
  // With a delay the object is switched on only when its turn comes, so a staggered element stays
  // inactive until then.
  if (addedDelay <= 0)
    SetObjectActive(true);
  else
    _activateCall = plat::Invoke(
        plat::Owner(this), addedDelay,
        [this] {
          _activateCall = {};
          SetObjectActive(true);
        },
        Clock());

  // This also covers a Show during a running show: its completion call was just cancelled, so the
  // report is made now and listeners are not left waiting.
  if (_shown) {
    isAnimating = false;
    OnShown.Raise();
    return;
  }
  isAnimating = true;
  _shown = true;
  if (instant) {
    PlayShowAnimation(true, addedDelay);
    isAnimating = false;
    OnShown.Raise();
    return;
  }
  PlayShowAnimation(false, addedDelay);
  OnAnimationStart.Raise();
  const AnimationTimingData* timing = GetTimingData();
  // Time, delay and added delay are summed: 0.5 + 0.1 + 0.2 completes after 0.8 seconds on the
  // clock chosen by Clock().
  _showCompleteCall = plat::Invoke(
      plat::Owner(this), timing->time() + timing->delay + addedDelay,
      [this] {
        _showCompleteCall = {};
        ShowComplete(true);
      },
      Clock());
}

void UIShowHideAnimation::ShowNextFrame(bool instant, float addedDelay) {
  EnsureStarted();
  CancelPending();
  SetObjectActive(true);
  if (object().activeInHierarchy()) {
    _nextFrameRoutine = plat::StartRoutine(*this, ShowAtEndOfFrame(instant, addedDelay));
  } else {
    // A routine needs an active object; under an inactive parent the next delayed-call pass serves.
    _nextFrameCall = plat::Invoke(
        plat::Owner(this), 0,
        [this, instant, addedDelay] {
          _nextFrameCall = {};
          Show(instant, addedDelay);
        },
        Clock());
  }
}

plat::Task UIShowHideAnimation::ShowAtEndOfFrame(bool instant, float addedDelay) {
  co_await plat::EndOfFrame{};
  // Cleared before Show, whose CancelPending would otherwise stop the routine that is running it.
  _nextFrameRoutine = {};
  Show(instant, addedDelay);
}

void UIShowHideAnimation::ShowComplete(bool fireAnimationComplete) {
  isAnimating = false;
  _shown = true;
  OnShown.Raise();
  if (fireAnimationComplete) OnAnimationEnd.Raise();
}

void UIShowHideAnimation::Hide(bool instant, float addedDelay) {
  EnsureStarted();
  CancelPending();
  // An element already hidden, or still on its way there, is finished at once: deactivated if so
  // set, with OnHidden but no OnAnimationEnd.
  if (!_shown) {
    if (debug) plat::Log::Info("it was hidden.");
    HideComplete(false);
    return;
  }
  isAnimating = true;
  // Flipped at the start of the hide, so a Show that interrupts it takes the full path instead of
  // the already-shown one.
  _shown = false;
  PlayHideAnimation(instant, addedDelay);
  if (instant) {
    HideComplete(false);
    return;
  }
  OnAnimationStart.Raise();
  const AnimationTimingData* timing = GetHideTimingData();
  _hideCompleteCall = plat::Invoke(
      plat::Owner(this), timing->time() + timing->delay + addedDelay,
      [this] {
        _hideCompleteCall = {};
        HideComplete(true);
      },
      Clock());
}

void UIShowHideAnimation::HideComplete(bool fireAnimationComplete) {
  isAnimating = false;
  _shown = false;
  // Deactivation comes before OnHidden, so a listener that shows the element again is not undone.
  if (setInactiveOnHide) SetObjectActive(false);
  OnHidden.Raise();
  if (fireAnimationComplete) OnAnimationEnd.Raise();
}

void UIShowHideAnimation::SetOffset(plat::Vec2 offset) {
  EnsureStarted();
  // Only the change is applied: going from offset 10 to 30 moves the home position by 20, and
  // repeating 30 moves nothing.
  const plat::Vec2 diff = offset - currentOffset;
  _startPosition += diff;
  // During an animation only the remembered position shifts; the rectangle is left to the running
  // effects.
  if (!isAnimating)
    if (plat::RectTransform* r = GetRectTransform()) r->SetAnchoredPosition(r->anchoredPosition() + diff);
  currentOffset = offset;
}

void UIShowHideAnimation::SetStartPositionToCurrentPosition() {
  if (plat::RectTransform* r = GetRectTransform()) _startPosition = r->anchoredPosition();
}

void UIShowHideAnimation::KillTweens() {
  for (plat::TweenHandle h : _tweens) plat::Tweens::Kill(h);
  _tweens.clear();
}

void UIShowHideAnimation::AddTween(plat::TweenHandle tween) {
  if (tween.IsEmpty()) return;
  // Finished tweens are dropped on each addition, so the list does not grow with every play.
  std::erase_if(_tweens, [](plat::TweenHandle h) { return !plat::Tweens::IsActive(h); });
  _tweens.push_back(tween);
}

AnimationTimingData* UIShowHideAnimation::GetHideTimingData() const {
  // Falls back to the project's hide default, not to the show timing. Hide reads through the
  // result, so one of the two must be set.
  return _hideTimingData ? _hideTimingData : UI::DefaultHideTimingData();
}

AnimationEasingData* UIShowHideAnimation::GetHideEasingData() const {
  return _hideEasingData ? _hideEasingData : UI::DefaultHideEasingData();
}

void UIShowHideAnimation::SetHideEaseOnTween(plat::TweenBuilder& tween) const {
  GetHideEasingData()->SetEaseOnTween(tween);
}

void UIShowHideAnimation::PlayShowAnimation(bool instant, float addedDelay) {
  OnShow.Raise(instant, addedDelay, GetTimingData(), GetEasingData());
}

void UIShowHideAnimation::PlayHideAnimation(bool instant, float addedDelay) {
  if (debug)
    plat::Log::Info("Firing hide animation events for " + object().name() + " instant? " +
                    (instant ? "True" : "False"));
  OnHide.Raise(instant, addedDelay, GetHideTimingData(), GetHideEasingData());
}

void UIShowHideAnimation::ReadFields(const plat::FieldReader& r) {
  UIAnimation::ReadFields(r);
  r.ReadAsset("_hideTimingData", _hideTimingData);
  r.ReadAsset("_hideEasingData", _hideEasingData);
  r.Read("startHidden", startHidden);
  r.Read("setInactiveOnHide", setInactiveOnHide);
  r.Read("ignoreInAnimationController", ignoreInAnimationController);
  r.Read("debug", debug);
}
