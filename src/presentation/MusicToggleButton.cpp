/*
 * Passes the switch's two actions to the manager's music mute; without a manager they do nothing
 * and _isOn keeps its value.
 */
#include "presentation/MusicToggleButton.hpp"

#include "presentation/SoundManager.hpp"

void MusicToggleButton::OnStart() {
  // Muted means off, hence the negation; done before the base's OnStart runs.
  if (SoundManager* manager = SoundManager::script()) _isOn = !manager->IsMusicMuted();
  UIToggleButton::OnStart();
}

void MusicToggleButton::OnAction() {
  if (SoundManager* manager = SoundManager::script()) manager->UnmuteMusic(false);
}

void MusicToggleButton::OffAction() {
  if (SoundManager* manager = SoundManager::script()) manager->MuteMusic(false);
}
