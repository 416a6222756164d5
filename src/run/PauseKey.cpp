#include "run/PauseKey.hpp"

#include <string>

#include "frame/Trace.hpp"
#include "platform/input/Input.h"
#include "run/GameManager.hpp"
#include "run/StateController.hpp"
#include "ui/OverlayManager.hpp"

void PauseKey::OnUpdate() {
  GameManager* run = GameManager::script();
  const StateController* states = StateController::script();
  if (!run || !states) return;
  for (const plat::WindowChange change : plat::WindowChanges()) {
    if (change != plat::WindowChange::FocusLost && change != plat::WindowChange::Minimized) continue;
    if (states->GetCurrentState() != UIState::IN_GAME) break;
    Trace::Write("WindowPause", {{"cause", std::string(plat::WindowChangeName(change))}});
    run->PauseGame();
    return;  // an Escape of the same frame must not resume it at once
  }
  if (!plat::KeyDown(plat::Key::Escape)) return;
  if (OverlayManager::HasInstance() && OverlayManager::script()->HasVisibleOverlay()) return;
  // The game manager itself ignores a pause outside a live run and a resume outside the pause.
  if (states->GetCurrentState() == UIState::PAUSED)
    run->ResumeGame();
  else
    run->PauseGame();
}
