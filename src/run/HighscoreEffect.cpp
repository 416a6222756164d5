/*
 * Starts and stops the parts of the celebration together. OhYeah runs particles and rings at once
 * through OnShown and leaves PlayAnimation as a delayed call, whose handle OhStop needs to cancel
 * it.
 */
#include "run/HighscoreEffect.hpp"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Assets.h"
#include "run/RingSpawner.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/UIAnimationController.hpp"

void HighscoreEffect::OhYeah() {
  OnShown();
  // A timing of 2 s gives a 0.6 s delay; without timing data the delay is 0.
  const float delay = (timingData ? timingData->time() : 0) * kAnimationDelayShare;
  // A repeated OhYeah replaces the waiting call, so the animation isn't shown twice.
  plat::CancelCall(_pendingAnimation);
  _pendingAnimation = plat::Invoke(plat::Owner(this), delay, [this] { PlayAnimation(); });
}

void HighscoreEffect::OhStop() {
  // A stop before the delayed show must not bring the animation back afterwards.
  plat::CancelCall(_pendingAnimation);
  if (plat::ParticleSystem* p = particles.get()) p->Stop();
  if (UIAnimationController* controller = animationController.get()) {
    // Set before Hide so that this hide waits the 0.4 s.
    controller->hideDelay = kHideDelay;
    controller->Hide();
  }
  if (RingSpawner* rings = _ringSpawner.get()) rings->StopAnimation();
}

void HighscoreEffect::PlayAnimation() {
  if (UIAnimationController* controller = animationController.get()) controller->Show();
}

void HighscoreEffect::OnShown() {
  if (plat::ParticleSystem* p = particles.get()) p->Play();
  if (RingSpawner* rings = _ringSpawner.get()) rings->StartAnimation();
}

void HighscoreEffect::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("timingData", timingData);
  r.ReadRef("animationController", animationController);
  r.ReadRef("particles", particles);
  r.ReadRef("_ringSpawner", _ringSpawner);
}
