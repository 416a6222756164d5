#pragma once
// Creates the run's screens: the end-of-run screen when the continue screen is asked for, the pause
// screen when the run pauses. Each copy is made at the end of the frame of its event, so that every
// listener of the event has run first. Copies go under this object.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"

class GameManager;
class StateController;

namespace plat {
class FieldReader;
}

class EndGameHandler : public plat::Component {
 public:
  plat::TemplateRef endGameScreen;                // holds an EndGameScreen
  plat::TemplateRef pauseScreen;                  // holds a PauseGameScreen
  plat::Ref<GameManager> _gameManager;            // the scene's when not set
  plat::Ref<StateController> _uiStateController;  // the scene's when not set

  // endGameScreen, pauseScreen (template names); _gameManager, _uiStateController {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  void OnCreate() override;
  void OnDestroy() override;

  void ShowContinueScreen();
  void GamePaused();

 private:
  plat::Task CreateAtEndOfFrame(plat::TemplateRef screen);
};
