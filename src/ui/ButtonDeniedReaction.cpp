/*
 * Answers a refused click with up to three separate effects: a rotation sequence, a scale pulse
 * and a toast. Both tweens belong to the button's object, which is how the next refusal finds
 * them.
 */
#include "ui/ButtonDeniedReaction.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "ui/ToastManager.hpp"

plat::TweenHandle ButtonDeniedReaction::RotateTo(float z) {
  return plat::Tweens::LocalRotate(object(), {0, 0, z}, shakeTime);
}

plat::TweenHandle ButtonDeniedReaction::Back() { return RotateTo(-shakeAmount); }

plat::TweenHandle ButtonDeniedReaction::Return() { return RotateTo(startRotate); }

std::string ButtonDeniedReaction::GetMessage() { return term.Get(); }

void ButtonDeniedReaction::ClickDenied() {
  // Completes whatever tweens this object has, so a punch that ButtonPunchScaleOnClick runs on the
  // same object ends early too.
  plat::Tweens::KillTweens(&object(), true);
  // With the defaults the legs end at +10, -10 and 0 degrees, 0.05 s apiece, 0.15 s in all.
  if (shakeAmount > 0 && shakeTime > 0)
    plat::Tweens::Sequence().SetTarget(&object()).Append(RotateTo(shakeAmount)).Append(Back()).Append(Return());
  // Two yoyo loops are one trip out and one back: 0.2 s in all with the defaults.
  if (scaleTime > 0 && scaleAmount > 0)
    plat::Tweens::Scale(object(), scaleAmount, scaleTime).Loops(2, plat::LoopType::Yoyo);
  const std::string message = GetMessage();
  if (!message.empty())
    if (ToastManager* toasts = ToastManager::script()) toasts->ShowToast(message);
}

void ButtonDeniedReaction::ReadFields(const plat::FieldReader& r) {
  ButtonComponent::ReadFields(r);
  r.Read("shakeAmount", shakeAmount);
  r.Read("shakeTime", shakeTime);
  r.Read("scaleTime", scaleTime);
  r.Read("scaleAmount", scaleAmount);
  r.Read("term", term.term);
  r.Read("startRotate", startRotate);
}
