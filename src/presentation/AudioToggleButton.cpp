/*
 * Ties the switch to the manager's mute state; without a manager _isOn keeps its value and the
 * actions do nothing.
 */
#include "presentation/AudioToggleButton.hpp"

#include "presentation/SoundManager.hpp"

void AudioToggleButton::OnStart() {
  // Set first, so the base's OnStart already runs with the manager's state.
  if (SoundManager* manager = SoundManager::script()) _isOn = !manager->IsMuted();
  UIToggleButton::OnStart();
}

void AudioToggleButton::OnAction() {
  if (SoundManager* manager = SoundManager::script()) manager->UnmuteSounds(false);
}

void AudioToggleButton::OffAction() {
  if (SoundManager* manager = SoundManager::script()) manager->MuteSounds(false);
}
