#pragma once
// Makes an idle button ask for attention: while the button is active and looks enabled (and its
// show/hide animation, if any, is shown), it plays AttentionAnimation() every time + delay seconds.
// A press, a disabled look or the show/hide animation starting stops it; an enabled look or the
// show/hide animation ending starts it again. Optionally it holds still while an overlay is open.
#include "platform/core/Handle.h"
#include "platform/scene/Routine.h"
#include "ui/ButtonComponent.hpp"

class UIShowHideAnimation;

class ButtonAttention : public ButtonComponent {
 public:
  float time = 0.8f;
  float delay = 0.4f;
  bool _debug = false;
  bool _lookingForAttention = false;
  bool pauseAttentionSeekingWhenOverlaysAreVisible = false;
  plat::RoutineHandle _routine;
  plat::Ref<UIShowHideAnimation> _showHideAnimation;  // looked up on this object when not set

  void OnStart() override;
  // Routines stop with the object; one that was looking picks its beat up again when shown again.
  void OnEnable() override;
  void OnDestroy() override;

  void OnPressed() override { Pressed(); }
  void VisuallyDisabled() override;
  void VisuallyEnabled() override { StartLookingForAttention(); }

  // Virtual operations added, in slot order.
  virtual void StopAnimation();
  virtual void AttentionAnimation() = 0;

  void Pressed();
  void StartLookingForAttention();
  void StopLookingForAttention();
  void StartAnimation();
  void AnimationControllerStart();
  void AnimationControllerStop();
  // Whether the show/hide animation (if there is one) shows the button.
  bool ShowHideAnimationShown();
  plat::Task LookForAttention();
  bool IsLookingForAttention() const { return _lookingForAttention; }
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  ButtonAttention() = default;

 private:
  void Stop();
};
