#include "run/PauseKey.hpp"

#include "platform/input/Input.h"
#include "run/GameManager.hpp"
#include "run/StateController.hpp"
#include "ui/OverlayManager.hpp"

void PauseKey::OnUpdate() {
  if (!plat::KeyDown(plat::Key::Escape)) return;
  if (OverlayManager::HasInstance() && OverlayManager::script()->HasVisibleOverlay()) return;
  GameManager* run = GameManager::script();
  const StateController* states = StateController::script();
  if (!run || !states) return;
  // The game manager itself ignores a pause outside a live run and a resume outside the pause.
  if (states->GetCurrentState() == UIState::PAUSED)
    run->ResumeGame();
  else
    run->PauseGame();
}
