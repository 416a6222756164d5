/*
 * Turns a rise in the gem balance into a burst of flying gems, a "+n" text and particles. The
 * currency's change event leads to GemChange, which works out the gain and starts the Fountain
 * routine if gains may play now; the routine spawns the gems, shows the amount and finally calls
 * Dismiss. Run events flip _enabled, which GemChange tests, so a run that starts blocks new
 * fountains but leaves a playing one alone. The finger subscription exists just for the part of
 * the fountain that a touch may end.
 */
#include "run/GemExplosion.hpp"

#include <algorithm>
#include <string>

#include "economy/Currency.hpp"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/ExplosionGem.hpp"
#include "run/GameManager.hpp"
#include "snake/MultitouchManager.hpp"
#include "ui/UIAnimationController.hpp"
#include "ui/UIShowHideAnimation.hpp"
#include "ui/UiFields.hpp"

namespace {
// Lambdas can't be compared, so these subscriptions are found again by owner and key; Unsubscribe
// must use the same pair as Subscribe.
const plat::ListenerKey kGemsKey("GemExplosion.GemChange");
const plat::ListenerKey kFingerKey("GemExplosion.Dismiss");
}  // namespace

// Small gains fly one for one, larger ones at a quarter but never below 10, capped at kMaxGems: 9
// gives 9, 12 gives 10, 100 gives 25, 400 gives 50.
int GemExplosion::GemCount(int gained) {
  const int count = gained < 10 ? gained : std::max(gained / 4, 10);
  return std::min(count, kMaxGems);
}

float GemExplosion::Force(int count) { return static_cast<float>(count / kMaxGems * 200 + 300); }

void GemExplosion::OnCreate() {
  if (!_gameManager) _gameManager = plat::Ref<GameManager>(GameManager::script());
  // The balance at creation is the baseline, so gems already owned don't count as a gain.
  _lastAmount = gems ? gems->Amount() : 0;
  _enabled = true;
  if (GameManager* game = _gameManager.get()) {
    game->OnGameStarted.Subscribe(this, &GemExplosion::Stop);
    game->OnGameResumed.Subscribe(this, &GemExplosion::Stop);
    game->OnRevive.Subscribe(this, &GemExplosion::Stop);
    game->OnGameEnded.Subscribe(this, &GemExplosion::Begin);
    game->OnGamePaused.Subscribe(this, &GemExplosion::Begin);
  }
  if (gems) gems->OnChange.Subscribe(plat::Owner(this), kGemsKey, [this](CountedObject& c) { GemChange(c); });
}

void GemExplosion::OnDestroy() {
  if (GameManager* game = _gameManager.get()) {
    game->OnGameStarted.Unsubscribe(this, &GemExplosion::Stop);
    game->OnGameResumed.Unsubscribe(this, &GemExplosion::Stop);
    game->OnRevive.Unsubscribe(this, &GemExplosion::Stop);
    game->OnGameEnded.Unsubscribe(this, &GemExplosion::Begin);
    game->OnGamePaused.Unsubscribe(this, &GemExplosion::Begin);
  }
  if (gems) gems->OnChange.Unsubscribe(plat::Owner(this), kGemsKey);
  ListenToFingers(false);
}

void GemExplosion::GemChange(CountedObject& currency) {
  const int gained = currency.Amount() - _lastAmount;
  // Stored before the early return, so gains passed over during a run aren't added to a later one:
  // 100 to 110 while disabled, then 115 once enabled, plays "+5" and not "+15". Spending gives a
  // negative gain and just lowers the baseline.
  _lastAmount = currency.Amount();
  if (gained <= _changeDifference || !_enabled) return;
  if (plat::ParticleSystem* p = _particles.get()) p->object().SetActive(true);
  if (UIAnimationController* controller = _animationController.get())
    for (const plat::Ref<UIShowHideAnimation>& a : controller->uiAnimations)
      if (UIShowHideAnimation* animation = a.get()) animation->object().SetActive(true);
  // One fountain at a time: a new gain starts over (the gems already out keep flying).
  plat::StopRoutine(_routine);
  // The stopped routine may already have been listening; the new fountain has to wait out
  // kDismissableAfter again before a touch can end it.
  ListenToFingers(false);
  _routine = plat::StartRoutine(*this, Fountain(gained));
}

plat::Task GemExplosion::Fountain(int gained) {
  const int count = GemCount(gained);
  co_await plat::EndOfFrame{};
  const float force = Force(count);
  for (int i = 0; i < count && gemTemplate; ++i) {
    plat::ObjectRef copy = plat::Spawn(gemTemplate, transform().position(), {}, &object());
    ExplosionGem* gem = copy ? copy->GetComponent<ExplosionGem>() : nullptr;
    if (!gem) continue;
    gem->endTransform = _endRect;
    gem->Explode(force);
  }
  // Shows the true gain, not the number of gems thrown: 100 gems read "+100" while 25 fly.
  if (plat::Text* text = _amountGiven.get()) text->SetText("+" + std::to_string(gained));
  if (plat::ParticleSystem* p = _particles.get()) p->Play();
  if (UIAnimationController* controller = _animationController.get()) controller->Show();
  co_await plat::WaitSeconds{kDismissableAfter};
  ListenToFingers(true);
  co_await plat::WaitSeconds{kShownFor};
  // Has to stay the last step, since Dismiss stops this very routine.
  Dismiss();
}

void GemExplosion::Dismiss() {
  plat::StopRoutine(_routine);
  _routine = {};
  if (UIAnimationController* controller = _animationController.get()) controller->Hide();
  ListenToFingers(false);
}

void GemExplosion::ListenToFingers(bool on) {
  MultitouchManager* fingers = on ? MultitouchManager::script() : nullptr;
  if (!on) {
    // Only a manager that exists can hold the subscription; never make one just to leave it.
    if (!MultitouchManager::HasInstance()) return;
    fingers = MultitouchManager::script();
  }
  MultitouchResolver* resolver = fingers ? fingers->GetResolver() : nullptr;
  if (!resolver) return;
  // Removing first, even when turning on, keeps it to one subscription however often this is
  // called.
  resolver->onFingerDown.Unsubscribe(plat::Owner(this), kFingerKey);
  if (on) resolver->onFingerDown.Subscribe(plat::Owner(this), kFingerKey, [this](const FingerData&) { Dismiss(); });
}

void GemExplosion::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("gems", gems);
  r.Read("_changeDifference", _changeDifference);
  UiFields::ReadTemplate(r, "gemTemplate", gemTemplate);
  r.ReadRef("_endRect", _endRect);
  r.ReadRef("_particles", _particles);
  r.ReadRef("_amountGiven", _amountGiven);
  r.ReadRef("_animationController", _animationController);
  r.ReadRef("_gameManager", _gameManager);
}
