#pragma once
// The one show/hide switch of a screen element. It raises OnShow / OnHide with its timing and
// easing; the effect components next to it (fade, colour, resize, rotate, scale, slide) react, and
// after the timing's time + delay it reports OnShown / OnHidden. A new Show or Hide cancels the
// pending completion of the previous one.
//
// Its start logic (remember the home position, apply startHidden) runs on first use as well as in
// its start step, whichever comes first, so a Show from a controller or another object's start
// step that runs before this element's own start is never undone by it.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Calls.h"
#include "platform/scene/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "ui/UIAnimation.hpp"

class AnimationEasingData;
class AnimationTimingData;

class UIShowHideAnimation : public UIAnimation {
 public:
  // (instant, addedDelay, timingData, easingData)
  plat::Event<bool, float, AnimationTimingData*, AnimationEasingData*> OnShow, OnHide;
  plat::Event<> OnShown, OnHidden;

  AnimationTimingData* _hideTimingData = nullptr;
  AnimationEasingData* _hideEasingData = nullptr;
  bool startHidden = false;
  bool setInactiveOnHide = true;
  bool ignoreInAnimationController = false;  // screens that collect their animations skip this one
  plat::Vec2 _startPosition;
  plat::Vec2 currentOffset;
  std::vector<plat::TweenHandle> _tweens;
  bool _shown = true;
  bool debug = false;

  // Prepares the effect components already on the object (later ones prepare themselves). When
  // startHidden is already set (authored content), the hidden look is applied here, so a
  // start-hidden element never flashes.
  void OnCreate() override;
  void OnStart() override;
  virtual void SetOffset(plat::Vec2 offset);
  void OnDestroy() override;

  void Show(bool instant = false, float addedDelay = 0);
  // Activates the object now and shows it at the end of this frame (a later Show or Hide of this
  // frame replaces that show).
  void ShowNextFrame(bool instant = false, float addedDelay = 0);
  void Hide(bool instant = false, float addedDelay = 0);
  void ShowComplete() { ShowComplete(true); }
  void ShowComplete(bool fireAnimationComplete);
  void HideComplete() { HideComplete(true); }
  void HideComplete(bool fireAnimationComplete);
  // Also right before the start logic ran: a start-hidden element counts as hidden.
  bool IsShown() const { return _started ? _shown : (_shown && !startHidden); }
  bool IsAnimating() const { return isAnimating; }

  void SetStartPositionToCurrentPosition();
  plat::Vec2 GetStartPosition() const { return _startPosition; }
  // Stops every tween the effects registered here and empties the list.
  void KillTweens();
  // Effects register their tweens, so KillTweens (and destruction) stops all of them.
  void AddTween(plat::TweenHandle tween);

  AnimationTimingData* GetHideTimingData() const;
  void SetHideTimingData(AnimationTimingData* timing) { _hideTimingData = timing; }
  AnimationEasingData* GetHideEasingData() const;
  void SetHideEasingData(AnimationEasingData* easing) { _hideEasingData = easing; }
  void SetHideEaseOnTween(plat::TweenBuilder& tween) const;

  // Raise OnShow / OnHide with the show or hide timing and easing (nothing when nobody listens).
  void PlayShowAnimation(bool instant, float addedDelay);
  void PlayHideAnimation(bool instant, float addedDelay);

  // The start logic, once: prepares the effects, remembers the anchored position and, with
  // startHidden, hides instantly (and deactivates when setInactiveOnHide).
  void EnsureStarted();
  void ReadFields(const plat::FieldReader& r) override;

 private:
  // deactivate false (creation step): the hidden look now, the deactivation at the next use or start.
  void RunStartLogic(bool deactivate);
  void CancelPending();
  void PrepareComponents();
  void SetObjectActive(bool on);
  plat::Task ShowAtEndOfFrame(bool instant, float addedDelay);
  plat::TimeBase Clock() const { return UsesRealTime() ? plat::TimeBase::Real : plat::TimeBase::Game; }

  bool _started = false;
  bool _deactivatePending = false;
  plat::CallHandle _activateCall, _showCompleteCall, _hideCompleteCall, _nextFrameCall;
  plat::RoutineHandle _nextFrameRoutine;
};
