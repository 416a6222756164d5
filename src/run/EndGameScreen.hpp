#pragma once
// The end-of-run screen: first the continue screen (the score, the best unless this run beat it, and
// the offers), then, when the player declines, the end screen (the new-best celebration or a tip, and
// the restart). It leaves on a revive, or hides before the scene reloads for the next run.
#include "platform/core/Handle.h"
#include "platform/scene/Calls.h"
#include "platform/scene/Component.h"

class GameManager;
class HighscoreEffect;
class PeakStat;
class StateController;
class UIAnimationController;
class UIShowHideAnimation;
namespace plat {
class FieldReader;
class Text;
}  // namespace plat

class EndGameScreen : public plat::Component {
 public:
  static constexpr float kCelebrationDelay = 0.2f;

  plat::Ref<UIShowHideAnimation> yourScore, yourBest, highscoreShareButton, dealsAndTipsSection;
  plat::Ref<UIAnimationController> continueScreenAnimationController, endScreenAnimationController;
  PeakStat* _score = nullptr;
  plat::Ref<HighscoreEffect> _highscoreEffect;
  plat::Ref<UIShowHideAnimation> backdrop;  // the world's dimming; it comes and goes with yourScore
  plat::Ref<plat::Text> yourBestAmount;     // the best so far, written when the screen is made

  // yourScore, yourBest, highscoreShareButton, dealsAndTipsSection, continueScreenAnimationController,
  // endScreenAnimationController, _highscoreEffect, backdrop, yourBestAmount {"ref"}; _score {"asset"}.
  void ReadFields(const plat::FieldReader& r);

  // The backdrop follows the score card; the best card shows the best so far.
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void ShowContinueScreen();
  void ShowEndScreen();
  void RestartGame();
  void Revive();

 private:
  void Hidden();
  void ContinueHiddenAfterRevive();
  void StopListening();
  bool NewBest() const;

  plat::Ref<StateController> _uiStateController;
  plat::Ref<GameManager> _gameManager;
  plat::CallHandle _celebration;
  bool _leaving = false;  // revived or restarting: the screen only winds down from here
};
