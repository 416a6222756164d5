/*
 * Drives the mixer's parameters from three inputs: the stored switches, the ambient state and a
 * stack of owners' moods. All three go through SetGroupState, which applies the values and, for a
 * mood, records it as current and puts the switches' values back on top. Below it, SetGroupVolume
 * sets a parameter directly or by a tween kept in _transitions. Mute and UnMute stand apart: they
 * act on the global output and touch neither the preferences nor the group states.
 */
#include "presentation/SoundManager.hpp"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "presentation/AudioGroupState.hpp"

void SoundManager::InitManager() {
  ManagerInstance::InitManager();
  // Instant, so that a stored "off" is not heard as a fade at startup.
  SetGroupState(IsMuted() ? _soundOffAudioGroupState : _soundOnAudioGroupState, true);
  SetGroupState(IsMusicMuted() ? _musicOffAudioGroupState : _musicOnAudioGroupState, true);
}

// --- The switches ----------------------------------------------------------------------------------

bool SoundManager::IsMuted() const { return plat::PlayerPrefs::GetInt(MUTE_ID, 0) == 1; }

void SoundManager::MuteSounds(bool forceInstant) {
  // The preference still holds its old value during this call, which has no effect: a switch state
  // leaves SetGroupState before ReassertSwitches reads the preferences.
  SetGroupState(_soundOffAudioGroupState, forceInstant);
  plat::PlayerPrefs::SetInt(MUTE_ID, 1);
}

void SoundManager::UnmuteSounds(bool forceInstant) {
  SetGroupState(_soundOnAudioGroupState, forceInstant);
  plat::PlayerPrefs::SetInt(MUTE_ID, 0);
}

bool SoundManager::IsMusicMuted() const { return plat::PlayerPrefs::GetInt(MUTE_MUSIC_ID, 0) == 1; }

void SoundManager::MuteMusic(bool forceInstant) {
  SetGroupState(_musicOffAudioGroupState, forceInstant);
  plat::PlayerPrefs::SetInt(MUTE_MUSIC_ID, 1);
}

void SoundManager::UnmuteMusic(bool forceInstant) {
  SetGroupState(_musicOnAudioGroupState, forceInstant);
  plat::PlayerPrefs::SetInt(MUTE_MUSIC_ID, 0);
}

void SoundManager::Mute() { plat::AudioSystem::SetOutputMuted(true); }

void SoundManager::UnMute() { plat::AudioSystem::SetOutputMuted(false); }

// --- Group states and parameters -------------------------------------------------------------------

bool SoundManager::HasMixer(const char* what) {
  if (audioMixer) return true;
  // One flag serves all callers, so the log names just the first operation that found no mixer.
  if (!_warnedNoMixer) {
    _warnedNoMixer = true;
    LogWarning(std::string("There is no audio mixer; ") + what + " does nothing.");
  }
  return false;
}

void SoundManager::SetGroupState(const AudioGroupState* state, bool forceInstant) {
  if (!state) return;
  ApplyValues(*state, forceInstant);
  // A switch state must not become the current one: PushMoodState may take the current state as
  // the ambient fallback, and removing the last mood would then apply an old switch setting again.
  if (IsSwitchState(state)) return;
  _currentAudioGroupState = state;
  ReassertSwitches(*state);
}

void SoundManager::ApplyValues(const AudioGroupState& state, bool forceInstant) {
  for (const AudioGroupState::StateValue& v : state.stateValues) {
    if (forceInstant || v.time <= 0)
      SetGroupVolume(v.exposedParameter, v.volume);
    else
      SetGroupVolume(v.exposedParameter, v.volume, v.time, v.ease);
  }
}

// Compares pointers, so a null state would match a switch that is not set; SetGroupState filters
// null out before asking.
bool SoundManager::IsSwitchState(const AudioGroupState* state) const {
  return state == _soundOnAudioGroupState || state == _soundOffAudioGroupState || state == _musicOnAudioGroupState ||
         state == _musicOffAudioGroupState;
}

void SoundManager::ReassertSwitches(const AudioGroupState& mood) {
  for (const AudioGroupState* sw : {IsMuted() ? _soundOffAudioGroupState : _soundOnAudioGroupState,
                                    IsMusicMuted() ? _musicOffAudioGroupState : _musicOnAudioGroupState}) {
    if (!sw) continue;
    for (const AudioGroupState::StateValue& v : sw->stateValues) {
      // Parameters the mood leaves alone still have the switch's value or are on their way to it,
      // so they are not touched.
      if (!mood.Sets(v.exposedParameter)) continue;
      const std::string overlap = mood.assetName() + "/" + v.exposedParameter;
      // Warned once per pair of mood and parameter, since the same mood may be applied many times.
      if (std::find(_warnedOverlaps.begin(), _warnedOverlaps.end(), overlap) == _warnedOverlaps.end()) {
        _warnedOverlaps.push_back(overlap);
        LogWarning("The group state \"" + mood.assetName() + "\" sets \"" + v.exposedParameter +
                   "\", which a sound switch owns; the switch keeps it.");
      }
      // This overload also kills the transition the mood has just started on the parameter, which
      // would otherwise carry it away from the switch's value.
      SetGroupVolume(v.exposedParameter, v.volume);
    }
  }
}

void SoundManager::KillTransition(const std::string& parameter) {
  auto it = _transitions.find(parameter);
  if (it == _transitions.end()) return;
  plat::Tweens::Kill(it->second);
  _transitions.erase(it);
}

void SoundManager::SetGroupVolume(const std::string& parameter, float value) {
  // Killed before the set, or the running tween would overwrite the new value at its next step.
  KillTransition(parameter);
  if (!HasMixer("setting a mixer parameter")) return;
  audioMixer->SetFloat(parameter, value);
}

void SoundManager::SetGroupVolume(const std::string& parameter, float value, float time, plat::Ease ease) {
  if (time <= 0) return SetGroupVolume(parameter, value);
  KillTransition(parameter);
  if (!HasMixer("a mixer transition")) return;
  if (!audioMixer->GetFloat(parameter, nullptr)) return;  // unknown: reported once by the mixer
  plat::AudioMixer* mixer = audioMixer;
  // The tween starts from the mixer's present value, so replacing a running transition continues
  // from where that one had got to.
  const plat::TweenHandle h = plat::Tweens::Float(
                                  plat::TweenTarget(this),
                                  [mixer, parameter] {
                                    float v = 0;
                                    mixer->GetFloat(parameter, &v);
                                    return v;
                                  },
                                  [mixer, parameter](float v) { mixer->SetFloat(parameter, v); }, value, time)
                                  .Ease(ease);
  // The handle stays in the map after the tween ends, until the parameter's next change removes
  // it.
  _transitions[parameter] = h;
}

plat::MixerGroupRef SoundManager::GetMixerGroup(std::string_view group) const {
  return audioMixer ? audioMixer->FindGroup(group) : plat::MixerGroupRef();
}

// --- Moods -----------------------------------------------------------------------------------------

void SoundManager::PruneMoods() {
  std::erase_if(_moods, [](const MoodEntry& e) { return !e.owner; });
}

std::size_t SoundManager::MoodStateCount() {
  PruneMoods();
  return _moods.size();
}

void SoundManager::SetAmbientState(const AudioGroupState* state, bool forceInstant) {
  // Stored even while overlays cover it, so that RemoveMoodState finds the newest ambient state
  // once the last entry goes.
  _ambientAudioGroupState = state;
  PruneMoods();
  if (_moods.empty()) SetGroupState(state, forceInstant);
}

void SoundManager::PushMoodState(plat::Component& owner, const AudioGroupState* state,
                                 const AudioGroupState* returnTo) {
  const plat::Ref<plat::Component> key(&owner);
  // Removing the old entry first moves the owner to the top: with A and B stacked, pushing A again
  // gives B, A.
  std::erase_if(_moods, [&](const MoodEntry& e) { return e.owner == key; });
  PruneMoods();
  // Must run before SetGroupState below, which replaces _currentAudioGroupState with the new mood.
  // With entries on the stack the current state belongs to an overlay, so it is not taken as
  // ambient then.
  if (_moods.empty() && !_ambientAudioGroupState)
    _ambientAudioGroupState = returnTo ? returnTo : _currentAudioGroupState;
  _moods.push_back({key, state});
  SetGroupState(state, false);
}

void SoundManager::RemoveMoodState(plat::Component& owner) {
  // Compared by identity: an owner being destroyed still finds its own entry.
  const plat::Ref<plat::Component> key(&owner);
  auto it = std::find_if(_moods.begin(), _moods.end(), [&](const MoodEntry& e) { return e.owner == key; });
  if (it == _moods.end()) return;
  // Taken before the erase invalidates the iterator. With A below B, removing A changes nothing on
  // the mixer, while removing B applies A.
  const bool wasTop = std::next(it) == _moods.end();
  _moods.erase(it);
  // Pruned before the next state is chosen, so that back() is not the entry of a destroyed owner.
  PruneMoods();
  if (wasTop) SetGroupState(_moods.empty() ? _ambientAudioGroupState : _moods.back().state, false);
}
