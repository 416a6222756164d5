/*
 * Turns events from the snake and the state controller into steps of the run. OnStart hooks up
 * both and then asks for the title state; the first move goes through OnFirstMove to StartGame, a
 * death to EndGame, and the controller's restart signal to ReloadScene. StartGame changes the
 * state before it raises its event, while ending, pausing, resuming and reviving raise theirs
 * first and tell the controller last. Pause, resume and revive check the controller's current
 * state, so a call in the wrong state is ignored.
 */
#include "run/GameManager.hpp"

#include "economy/PeakStat.hpp"
#include "economy/StepPurchaseInfo.hpp"
#include "frame/Dump.hpp"
#include "frame/Trace.hpp"
#include "platform/scene/Engine.h"
#include "presentation/RandomSound.hpp"
#include "run/StateController.hpp"
#include "snake/SnakeMover.hpp"

// Tries the lookup again for as long as no controller is held, so callers must still cope with
// null.
StateController* GameManager::States() {
  if (!_uiStateController) _uiStateController = plat::Ref<StateController>(StateController::script());
  return _uiStateController.get();
}

namespace {
constexpr const char* kDumpName = "run";
}

void GameManager::OnCreate() {
  const plat::Ref<GameManager> self(this);
  // Captures a Ref instead of a bare pointer, so a dump taken once this object is gone finds null
  // and writes nothing.
  Dump::AddProvider(kDumpName, [self](nlohmann::json& out) {
    GameManager* run = self.get();
    if (!run) return;
    out["gameStarted"] = run->_gameStarted;
    out["adRevivesUsed"] = run->adRevivesUsed;
    if (run->scoreStat) {
      out["score"] = run->scoreStat->Amount();
      out["best"] = run->scoreStat->GetPeak();
    }
  });
}

void GameManager::OnStart() {
  if (!snakeMover) snakeMover = plat::Ref<SnakeMover>(plat::FindFirst<SnakeMover>());
  if (SnakeMover* snake = snakeMover.get()) {
    snake->OnDie.Subscribe(this, &GameManager::EndGame);
    snake->OnNewMoveStarted.Subscribe(this, &GameManager::OnFirstMove);
  }
  if (StateController* states = States()) {
    states->OnReadyToRestart.Subscribe(this, &GameManager::ReadyToRestart);
    states->ChangeState(UIState::TITLE, true);
  }
}

void GameManager::OnDestroy() {
  Dump::RemoveProvider(kDumpName);
  if (SnakeMover* snake = snakeMover.PeekUntilReleased()) {
    snake->OnDie.Unsubscribe(this, &GameManager::EndGame);
    snake->OnNewMoveStarted.Unsubscribe(this, &GameManager::OnFirstMove);
  }
  if (StateController* states = _uiStateController.PeekUntilReleased())
    states->OnReadyToRestart.Unsubscribe(this, &GameManager::ReadyToRestart);
}

void GameManager::StartGame() {
  // Later moves stop here. Nothing in this class clears the flag, so a revived run keeps its
  // score, and the next run starts from the reloaded scene.
  if (_gameStarted) return;
  // The counters are reset before the state change and the event, so listeners to either see the
  // new run's values.
  adRevivesUsed = 0;
  if (scoreStat) scoreStat->Reset();
  if (revivesUsedStat) revivesUsedStat->Reset();
  if (gamesPlayedStat) gamesPlayedStat->Add(1);
  if (revivePurchase) revivePurchase->ResetPrice();
  _gameStarted = true;
  if (StateController* states = States()) states->ChangeState(UIState::IN_GAME, true);
  Trace::Write("OnGameStarted", {});
  OnGameStarted.Raise();
}

void GameManager::EndGame(HitableElement*) {
  if (deathStat) deathStat->Add(1);
  Trace::Write("OnGameEnded", {});
  OnGameEnded.Raise();
  if (StateController* states = States()) states->GameEnded();
}

void GameManager::PauseGame() {
  // Only a live run pauses: a second click on a pause button that is already hiding does nothing.
  StateController* states = States();
  // With no controller there is no state to test, and the pause goes ahead.
  if (states && states->GetCurrentState() != UIState::IN_GAME) return;
  Trace::Write("OnGamePaused", {});
  OnGamePaused.Raise();
  if (states) states->GamePaused();
}

void GameManager::ResumeGame() {
  StateController* states = States();
  if (states && states->GetCurrentState() != UIState::PAUSED) return;
  Trace::Write("OnGameResumed", {});
  OnGameResumed.Raise();
  if (states) states->GameResumed();
}

void GameManager::Revive() {
  // A revive only answers the continue screen; a second paid click must not revive twice.
  StateController* states = States();
  if (states && states->GetCurrentState() != UIState::CONTINUE) return;
  Trace::Write("OnRevive", {});
  OnRevive.Raise();
  if (RandomSound* sound = _reviveSound.get()) sound->Play();
  if (states) states->Revived();
}

void GameManager::ReloadScene() {
  plat::Engine& engine = plat::Engine::Current();
  engine.LoadScene(engine.ActiveScene().name, plat::LoadMode::Single);
}

void GameManager::ReadyToRestart() { ReloadScene(); }

void GameManager::OnFirstMove() { StartGame(); }
