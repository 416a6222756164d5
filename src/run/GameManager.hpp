#pragma once
// Owns the run: it starts on the snake's first move, ends on its death, pauses, resumes and revives,
// and reloads the scene when the next run may begin. Its five events (RunEvents) are the run's clock
// for every other part of the game.
#include "frame/RunEvents.hpp"
#include "frame/StaticInstance.hpp"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class HitableElement;
class PeakStat;
class RandomSound;
class SnakeMover;
class Stat;
class StateController;
class StepPurchaseInfo;

// Its events (OnGameStarted, OnGameEnded, OnGamePaused, OnGameResumed, OnRevive) come from RunEvents.
class GameManager : public StaticInstance<GameManager>, public RunEvents {
 public:
  // Data assets live for the process.
  PeakStat* scoreStat = nullptr;                  // the run's score; its peak is the best score
  Stat* deathStat = nullptr;                      // deaths ever
  Stat* gamesPlayedStat = nullptr;                // runs ever
  Stat* revivesUsedStat = nullptr;                // revives in this run, reset at each start
  StepPurchaseInfo* revivePurchase = nullptr;     // the gem price of a revive, stepping up per use
  plat::Ref<SnakeMover> snakeMover;               // found in the scene if not set
  plat::Ref<RandomSound> _reviveSound;            // played at each revive; may be absent
  plat::Ref<StateController> _uiStateController;  // found in the scene if not set
  int adRevivesUsed = 0;                          // revives paid by a rewarded ad in this run

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void StartGame();
  void EndGame(HitableElement* element);
  void PauseGame();
  void ResumeGame();
  void Revive();
  void IncrementAdRevivesUsed() { ++adRevivesUsed; }
  void ReloadScene();

  bool GameStarted() const { return _gameStarted; }

 private:
  void ReadyToRestart();
  void OnFirstMove();
  StateController* States();

  bool _gameStarted = false;
};
