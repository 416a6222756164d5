/*
 * Moves one screen object through its stages by listening to the state controller and the run, and
 * by driving two animation controllers and several show/hide pieces. OnStart wires the events and
 * shows the continue stage; ShowEndScreen swaps it for the end stage. RestartGame and Revive are
 * the two exits: each sets _leaving, stops listening and finishes when a controller reports that
 * it is hidden, the first with ReadyToRestart, the second by destroying the object. As _leaving is
 * not cleared again, the first exit taken wins.
 */
#include "run/EndGameScreen.hpp"

#include <string>

#include "economy/PeakStat.hpp"
#include "frame/StringUtils.hpp"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include "run/FollowShowHide.hpp"
#include "run/GameManager.hpp"
#include "run/HighscoreEffect.hpp"
#include "run/StateController.hpp"
#include "ui/UIAnimationController.hpp"
#include "ui/UIShowHideAnimation.hpp"

namespace {
// An unset reference is skipped, so a layout may leave out a piece without breaking the sequence.
void ShowIfAny(const plat::Ref<UIShowHideAnimation>& a) {
  if (UIShowHideAnimation* p = a.get()) p->Show();
}
void HideIfAny(const plat::Ref<UIShowHideAnimation>& a) {
  if (UIShowHideAnimation* p = a.get()) p->Hide();
}
}  // namespace

// Without a score stat there is no new best, so the end stage takes the branch with the tip.
bool EndGameScreen::NewBest() const { return _score && _score->WasPeakReached(); }

void EndGameScreen::OnCreate() {
  // Linked before OnStart first shows the score; a later link would miss that show and leave the
  // backdrop behind.
  if (UIShowHideAnimation* score = yourScore.get())
    if (UIShowHideAnimation* dim = backdrop.get()) FollowShowHide(*score, *dim);
  // Grouped as the top bar shows it.
  if (plat::Text* best = yourBestAmount.get())
    best->SetText(Quillfen::Utils::StringUtils::FormatAsCoins(static_cast<float>(_score ? _score->GetPeak() : 0)));
}

void EndGameScreen::OnStart() {
  _uiStateController = plat::Ref<StateController>(StateController::script());
  _gameManager = plat::Ref<GameManager>(GameManager::script());
  if (StateController* states = _uiStateController.get()) {
    states->OnShowContinueScreen.Subscribe(this, &EndGameScreen::ShowContinueScreen);
    states->OnShowEndScreen.Subscribe(this, &EndGameScreen::ShowEndScreen);
    states->OnRestartGame.Subscribe(this, &EndGameScreen::RestartGame);
  }
  if (GameManager* run = _gameManager.get()) run->OnRevive.Subscribe(this, &EndGameScreen::Revive);
  // The end stage has to start out of sight, since ShowEndScreen is what brings it up.
  if (UIAnimationController* end = endScreenAnimationController.get()) end->Hide(true);
  ShowIfAny(yourScore);
  if (!NewBest()) ShowIfAny(yourBest);
  // The best score goes to the leaderboard here once the game has one.
  ShowContinueScreen();
}

void EndGameScreen::OnDestroy() {
  // Needed for a screen destroyed without either exit having run; after an exit it repeats
  // removals already made.
  StopListening();
  if (UIAnimationController* c = continueScreenAnimationController.PeekUntilReleased())
    c->OnHidden.Unsubscribe(this, &EndGameScreen::ContinueHiddenAfterRevive);
  if (UIAnimationController* c = endScreenAnimationController.PeekUntilReleased())
    c->OnHidden.Unsubscribe(this, &EndGameScreen::Hidden);
}

// Drops the subscriptions but keeps both references, because Hidden still needs the state
// controller after RestartGame has called this.
void EndGameScreen::StopListening() {
  if (StateController* states = _uiStateController.PeekUntilReleased()) {
    states->OnShowContinueScreen.Unsubscribe(this, &EndGameScreen::ShowContinueScreen);
    states->OnShowEndScreen.Unsubscribe(this, &EndGameScreen::ShowEndScreen);
    states->OnRestartGame.Unsubscribe(this, &EndGameScreen::RestartGame);
  }
  if (GameManager* run = _gameManager.PeekUntilReleased()) run->OnRevive.Unsubscribe(this, &EndGameScreen::Revive);
}

void EndGameScreen::ShowContinueScreen() {
  if (_leaving) return;
  if (UIAnimationController* c = continueScreenAnimationController.get()) c->Show();
}

void EndGameScreen::ShowEndScreen() {
  if (_leaving) return;
  if (UIAnimationController* c = continueScreenAnimationController.get()) c->Hide();
  if (NewBest()) {
    ShowIfAny(highscoreShareButton);
    HideIfAny(yourBest);
    // The handle is kept so that RestartGame can call the effect off: a restart 0.1 s after the
    // end stage appears comes before the 0.2 s delay is over, and no celebration plays. The call
    // clears the handle when it runs, so a later restart has nothing to cancel.
    _celebration = plat::Invoke(plat::Owner(this), kCelebrationDelay, [this] {
      _celebration = {};
      if (HighscoreEffect* effect = _highscoreEffect.get()) effect->OhYeah();
    });
  } else {
    ShowIfAny(dealsAndTipsSection);
  }
  if (UIAnimationController* end = endScreenAnimationController.get()) end->Show();
}

void EndGameScreen::RestartGame() {
  if (_leaving) return;
  // Set before the hiding starts, so that a second restart, a revive or a stage change arriving
  // during the wind-down returns at once.
  _leaving = true;
  StopListening();
  if (_celebration) plat::CancelCall(_celebration);
  _celebration = {};
  UIAnimationController* end = endScreenAnimationController.get();
  // Listening before the hide: a controller with nothing left to hide reports at once.
  if (end) end->OnHidden.SubscribeOnce(this, &EndGameScreen::Hidden);
  if (end) end->Hide();
  HideIfAny(dealsAndTipsSection);
  HideIfAny(yourScore);
  HideIfAny(yourBest);
  // With no controller there is no OnHidden to wait for, so the restart is reported directly;
  // otherwise the state controller would wait for a report that does not come.
  if (!end) Hidden();
}

// Last step of a restart, reached through OnHidden or straight from RestartGame. The object is not
// destroyed here, unlike after a revive.
void EndGameScreen::Hidden() {
  if (UIAnimationController* end = endScreenAnimationController.get())
    end->OnHidden.Unsubscribe(this, &EndGameScreen::Hidden);
  if (StateController* states = _uiStateController.get()) states->ReadyToRestart();
}

void EndGameScreen::Revive() {
  if (_leaving) return;
  _leaving = true;
  StopListening();
  HideIfAny(yourScore);
  HideIfAny(yourBest);
  UIAnimationController* c = continueScreenAnimationController.get();
  // Nothing would report the end of a hide, so the screen goes immediately and the cards' own
  // hiding is cut short.
  if (!c) {
    plat::Destroy(&object());
    return;
  }
  // Destruction waits for this report so that the continue stage can finish hiding. Subscribing
  // comes first for the same reason as in RestartGame.
  c->OnHidden.SubscribeOnce(this, &EndGameScreen::ContinueHiddenAfterRevive);
  c->Hide();
}

void EndGameScreen::ContinueHiddenAfterRevive() {
  if (UIAnimationController* c = continueScreenAnimationController.get())
    c->OnHidden.Unsubscribe(this, &EndGameScreen::ContinueHiddenAfterRevive);
  plat::Destroy(&object());
}

void EndGameScreen::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("yourScore", yourScore);
  r.ReadRef("yourBest", yourBest);
  r.ReadRef("highscoreShareButton", highscoreShareButton);
  r.ReadRef("dealsAndTipsSection", dealsAndTipsSection);
  r.ReadRef("continueScreenAnimationController", continueScreenAnimationController);
  r.ReadRef("endScreenAnimationController", endScreenAnimationController);
  r.ReadAsset("_score", _score);
  r.ReadRef("_highscoreEffect", _highscoreEffect);
  r.ReadRef("backdrop", backdrop);
  r.ReadRef("yourBestAmount", yourBestAmount);
}
