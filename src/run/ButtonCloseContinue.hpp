#pragma once
// "No thanks" on the continue screen: the offers are declined and the end screen follows. It answers
// only on the continue screen, so a late click after a revive cannot end the live run. The countdown
// is authored but not started: the screen waits for the player.
#include "platform/core/Handle.h"
#include "platform/scene/Calls.h"
#include "ui/UIButton.hpp"

class AnimationTimingData;
namespace plat {
class FieldReader;
class Image;
}  // namespace plat

class ButtonCloseContinue : public UIButton {
 public:
  plat::Ref<plat::Image> countDown;
  AnimationTimingData* timingData = nullptr;
  float reviveDecisionTime = 0;

  // The button's fields, countDown {"ref"}; timingData {"asset"}; reviveDecisionTime.
  void ReadFields(const plat::FieldReader& r) override;

  bool CanClick() override;
  void ClickAction() override;
  // The screen's only choice while no offer is shown; Escape declines too.
  bool IsDefaultForKeys() const override { return true; }
  bool IsBackForKeys() const override { return true; }
  void OnDestroy() override;

  // No time limit: nothing is scheduled.
  void StartCountdown() {}
  // Cancels a pending automatic dismissal and the countdown's tweens.
  void StopTimer();
  void CountDownOver();

 private:
  plat::CallHandle _countDownOver;
};
