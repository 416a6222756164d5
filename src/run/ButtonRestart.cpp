/*
 * Asks the state controller to restart the game, either within the click or through a delayed call
 * when this run set a new best.
 */
#include "run/ButtonRestart.hpp"

#include "economy/PeakStat.hpp"
#include "platform/scene/Assets.h"
#include "run/EndGameScreen.hpp"
#include "run/HighscoreEffect.hpp"
#include "run/StateController.hpp"

void ButtonRestart::ClickAction() {
  // Comes before both paths, so the button is already disabled during the delay.
  Disable();
  // A missing score asset counts as no new best.
  if (!score || !score->WasPeakReached()) {
    Restart();
    return;
  }
  if (EndGameScreen* screen = endGameScreen.get())
    if (HighscoreEffect* effect = screen->_highscoreEffect.get()) effect->OhStop();
  _delayedRestart = plat::Invoke(plat::Owner(this), kRestartAfterBestSeconds, [this] {
    _delayedRestart = {};
    Restart();
  });
}

void ButtonRestart::Restart() {
  if (StateController* states = StateController::script()) states->RestartGame();
}

void ButtonRestart::ReadFields(const plat::FieldReader& r) {
  UIButton::ReadFields(r);
  r.ReadAsset("score", score);
  r.ReadRef("endGameScreen", endGameScreen);
}
