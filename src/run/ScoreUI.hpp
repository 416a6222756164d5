#pragma once
// Swaps the game's logo for the score when a run starts, and hides the score when the next run is
// on its way.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class GameManager;
class StateController;
class UIShowHideAnimation;

namespace plat {
class FieldReader;
}

class ScoreUI : public plat::Component {
 public:
  static constexpr float kScoreShowDelay = 0.15f;

  plat::Ref<UIShowHideAnimation> logoShowHideAnimation;   // may be absent
  plat::Ref<UIShowHideAnimation> scoreShowHideAnimation;  // may be absent
  plat::Ref<GameManager> _gameManager;                    // the scene's when not set
  plat::Ref<StateController> _uiStateController;          // the scene's when not set

  // logoShowHideAnimation, scoreShowHideAnimation, _gameManager, _uiStateController {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  void OnCreate() override;
  // Shows the logo on the next frame.
  void OnStart() override;
  void OnDestroy() override;

  void GameStarted();
  void GameRestart();

 private:
  plat::Task ShowLogoNextFrame();
};
