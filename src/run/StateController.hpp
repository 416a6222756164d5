#pragma once
// Owns the interface state of a run: title, in game, paused, continue screen, end screen and the
// full-screen overlays. Screen elements show or hide themselves by state (OnStateChange) and buttons
// take clicks only in chosen states (ButtonClickStateValidation reads the state from here).
#include <vector>

#include "frame/StaticInstance.hpp"
#include "platform/core/Event.h"
#include "run/UIState.hpp"

class StateController : public StaticInstance<StateController> {
 public:
  plat::Event<> OnShowContinueScreen, OnShowEndScreen, OnReadyToRestart, OnRestartGame;
  plat::Event<UIState> OnStateChange;  // raised after every change

  void OnCreate() override;
  void OnDestroy() override;

  void ChangeState(UIState state, bool addToHistory);
  UIState GetCurrentState() const { return _currentState; }
  // True when the current state has no bit outside flags (so also while no state has been entered).
  bool CurrentStateMatches(UIState flags) const { return Matches(_currentState, flags); }
  // True when `state` has no bit outside `flags`.
  static bool Matches(UIState state, UIState flags) {
    return (static_cast<int>(state) & ~static_cast<int>(flags)) == 0;
  }
  // Returns to the state before the last one entered with history (overlays call it when they close).
  void Back();

  void GameEnded();
  void ContinueDismissed();
  void GamePaused();
  void GameResumed();
  void Revived();
  void RestartGame();
  void ReadyToRestart();

  const std::vector<UIState>& StateHistory() const { return _stateHistory; }

 private:
  std::vector<UIState> _stateHistory;  // every state entered with history, oldest first
  UIState _currentState = UIState::NONE;
};
