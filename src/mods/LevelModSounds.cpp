/*
 * Turns the curse manager's applied and removed events into sounds. A cleared room needs no
 * handler of its own, because the manager removes the curse before reporting it cleared.
 */
#include "mods/LevelModSounds.hpp"

#include "mods/LevelModManager.hpp"
#include "presentation/RandomSound.hpp"

void LevelModSounds::OnStart() {
  if (!_levelModManager) _levelModManager = plat::Ref<LevelModManager>(LevelModManager::script());
  if (LevelModManager* curses = _levelModManager.get()) {
    curses->OnModApplied.Subscribe(this, &LevelModSounds::OnModApplied);
    curses->OnModRemoved.Subscribe(this, &LevelModSounds::OnModRemoved);
  }
}

void LevelModSounds::OnDestroy() {
  // Peeking still reaches a manager that is itself being destroyed, so both subscriptions can be
  // taken back.
  if (LevelModManager* curses = _levelModManager.PeekUntilReleased()) {
    curses->OnModApplied.Unsubscribe(this, &LevelModSounds::OnModApplied);
    curses->OnModRemoved.Unsubscribe(this, &LevelModSounds::OnModRemoved);
  }
}

void LevelModSounds::OnModApplied(LevelModEnabler* /*enabler*/) {
  if (RandomSound* sound = _applySound.get()) sound->Play();
}

void LevelModSounds::OnModRemoved(LevelModEnabler* /*enabler*/) {
  if (RandomSound* sound = _clearSound.get()) sound->Play();
}
