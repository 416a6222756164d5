#include "run/PauseGameScreen.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "run/GameManager.hpp"
#include "run/StateController.hpp"
#include "ui/UIAnimationController.hpp"

void PauseGameScreen::OnStart() {
  _gameManager = plat::Ref<GameManager>(GameManager::script());
  // The run went on before this screen got going: it has nothing left to show.
  const StateController* states = StateController::script();
  if (states && states->GetCurrentState() != UIState::PAUSED) {
    plat::Destroy(&object());
    return;
  }
  if (UIAnimationController* c = animationController.get()) c->Show();
  if (GameManager* run = _gameManager.get()) run->OnGameResumed.Subscribe(this, &PauseGameScreen::GameResumed);
}

void PauseGameScreen::OnDestroy() {
  if (GameManager* run = _gameManager.PeekUntilReleased())
    run->OnGameResumed.Unsubscribe(this, &PauseGameScreen::GameResumed);
  if (UIAnimationController* c = animationController.PeekUntilReleased())
    c->OnHidden.Unsubscribe(this, &PauseGameScreen::Hidden);
}

void PauseGameScreen::GameResumed() {
  // This screen is leaving: a later pause makes a screen of its own.
  if (GameManager* run = _gameManager.get()) run->OnGameResumed.Unsubscribe(this, &PauseGameScreen::GameResumed);
  UIAnimationController* c = animationController.get();
  if (!c) {
    plat::Destroy(&object());
    return;
  }
  // Listening first: a controller with nothing left to hide reports at once.
  c->OnHidden.SubscribeOnce(this, &PauseGameScreen::Hidden);
  c->Hide();
}

void PauseGameScreen::InstantHide() {
  if (UIAnimationController* c = animationController.get()) c->Hide(true);
}

void PauseGameScreen::Hidden() {
  if (UIAnimationController* c = animationController.get()) c->OnHidden.Unsubscribe(this, &PauseGameScreen::Hidden);
  plat::Destroy(&object());
}

void PauseGameScreen::ReadFields(const plat::FieldReader& r) { r.ReadRef("animationController", animationController); }
