#include "frame/Pauseable.hpp"

#include "frame/PauseManager.hpp"

void Pauseable::OnStart() {
  if (PauseManager* manager = PauseManager::script()) manager->Add(this);
}

void Pauseable::OnDestroy() {
  // Existing(), not script(): a pauseable going away must never bring a manager into being.
  if (PauseManager* manager = PauseManager::Existing()) manager->Remove(this);
}

void Pauseable::Pause() { _paused = true; }

void Pauseable::Resume() { _paused = false; }
