/*
 * Ties four events of the run to two animations: end and pause lead to Hide, resume and revive to
 * Show. The subscriptions last from OnCreate to OnDestroy, and the animation controller is looked
 * up only when one of the events needs it.
 */
#include "run/AnimateOnDead.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "run/GameManager.hpp"
#include "ui/UIAnimationController.hpp"

void AnimateOnDead::OnCreate() {
  // Kept so that OnDestroy unsubscribes from the same manager that was subscribed to here.
  _gameManager = plat::Ref<GameManager>(GameManager::script());
  GameManager* run = _gameManager.get();
  if (!run) return;
  run->OnGameEnded.Subscribe(this, &AnimateOnDead::Hide);
  run->OnGamePaused.Subscribe(this, &AnimateOnDead::Hide);
  run->OnGameResumed.Subscribe(this, &AnimateOnDead::Show);
  run->OnRevive.Subscribe(this, &AnimateOnDead::Show);
}

void AnimateOnDead::OnDestroy() {
  GameManager* run = _gameManager.PeekUntilReleased();
  if (!run) return;
  // Mirrors OnCreate pair by pair; an event added there needs its line here too.
  run->OnGameEnded.Unsubscribe(this, &AnimateOnDead::Hide);
  run->OnGamePaused.Unsubscribe(this, &AnimateOnDead::Hide);
  run->OnGameResumed.Unsubscribe(this, &AnimateOnDead::Show);
  run->OnRevive.Unsubscribe(this, &AnimateOnDead::Show);
}

UIAnimationController* AnimateOnDead::Controller() {
  // A controller set through ReadFields wins over the lookup. When neither gives one, Hide and
  // Show do nothing.
  if (!_animationController)
    _animationController = plat::Ref<UIAnimationController>(object().GetComponent<UIAnimationController>());
  return _animationController.get();
}

void AnimateOnDead::Hide() {
  if (UIAnimationController* c = Controller()) c->Hide();
}

void AnimateOnDead::Show() {
  if (UIAnimationController* c = Controller()) c->Show();
}

void AnimateOnDead::ReadFields(const plat::FieldReader& r) { r.ReadRef("_animationController", _animationController); }
