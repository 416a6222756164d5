#include "run/StateController.hpp"

#include "frame/Dump.hpp"
#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "ui/ButtonClickStateValidation.hpp"

namespace {
constexpr const char* kDumpName = "states";
}

void StateController::OnCreate() {
  const plat::Ref<StateController> self(this);
  Dump::AddProvider(kDumpName, [self](nlohmann::json& out) {
    const StateController* c = self.get();
    if (!c) return;
    out["state"] = UIStateNames(c->_currentState);
    nlohmann::json history = nlohmann::json::array();
    for (UIState s : c->_stateHistory) history.push_back(UIStateNames(s));
    out["stateHistory"] = history;
  });
  // Buttons that take clicks only in some states ask the live controller of the scene (none once it is gone).
  ButtonClickStateValidation::currentState = []() -> std::optional<int> {
    if (StateController* c = StateController::script()) return static_cast<int>(c->GetCurrentState());
    return std::nullopt;
  };
}

void StateController::OnDestroy() { Dump::RemoveProvider(kDumpName); }

void StateController::ChangeState(UIState state, bool addToHistory) {
  if (addToHistory) _stateHistory.push_back(state);
  _currentState = state;
  Trace::Write("OnStateChange", {{"state", UIStateNames(state)}, {"history", addToHistory}});
  OnStateChange.Raise(state);
}

void StateController::Back() {
  // Going back needs a state to return to; anything less is a caller's slip, not worth a crash.
  if (_stateHistory.size() < 2) {
    plat::Log::Warning("StateController.Back with " + std::to_string(_stateHistory.size()) +
                       " states in the history: nothing to go back to");
    return;
  }
  _stateHistory.pop_back();
  ChangeState(_stateHistory.back(), false);
}

void StateController::GameEnded() {
  ChangeState(UIState::CONTINUE, true);
  OnShowContinueScreen.Raise();
}

void StateController::ContinueDismissed() {
  // Only a continue screen can be declined; a late second click after a revive must not end a live run.
  if (_currentState != UIState::CONTINUE) return;
  ChangeState(UIState::END_GAME, true);
  OnShowEndScreen.Raise();
}

void StateController::GamePaused() { ChangeState(UIState::PAUSED, true); }
void StateController::GameResumed() { ChangeState(UIState::IN_GAME, true); }
void StateController::Revived() { ChangeState(UIState::IN_GAME, true); }
void StateController::RestartGame() { OnRestartGame.Raise(); }
void StateController::ReadyToRestart() { OnReadyToRestart.Raise(); }
