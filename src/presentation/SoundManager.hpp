#pragma once
// The player's two sound switches (effects on or off, music on or off), kept in the preference store
// and applied to the mixer as group states, and the mixer's moods (group states of scenes and
// overlays).
//
// Switch states and mood states own different mixer parameters: the switches re-assert theirs after
// any mood is applied, and GetCurrentGroupSet() names the last mood only, so restoring a mood can
// never undo a switch. Each mixer parameter has at most one running transition: a later set or
// transition of it replaces the running one.
//
// Ads silence the game with Mute()/UnMute(), the global output mute, which is never stored: a player's
// switch survives any ad (and a crash during one).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame/ManagerInstance.hpp"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

class AudioGroupState;

class SoundManager : public ManagerInstance<SoundManager> {
 public:
  // Preference keys: int 1 = off; 0 or absent = on.
  static constexpr const char* MUTE_ID = "muted";
  static constexpr const char* MUTE_MUSIC_ID = "mutedmusic";

  // Settings (the "SoundManager" template sets them).
  plat::AudioMixer* audioMixer = nullptr;
  const AudioGroupState* _musicOnAudioGroupState = nullptr;
  const AudioGroupState* _musicOffAudioGroupState = nullptr;
  const AudioGroupState* _soundOnAudioGroupState = nullptr;
  const AudioGroupState* _soundOffAudioGroupState = nullptr;

  // Applies the stored switches at once.
  void InitManager() override;

  // --- The switches --------------------------------------------------------------------------------
  bool IsMuted() const;
  void MuteSounds(bool forceInstant);
  void UnmuteSounds(bool forceInstant);
  bool IsMusicMuted() const;
  void MuteMusic(bool forceInstant);
  void UnmuteMusic(bool forceInstant);

  // --- The global output (not stored) ------------------------------------------------------------
  void Mute();
  void UnMute();

  // --- Group states and parameters ---------------------------------------------------------------
  // Each value at once (forceInstant, or a time of 0 or less) or as a transition from the parameter's
  // current value. Absent: nothing happens.
  void SetGroupState(const AudioGroupState* state, bool forceInstant);
  void SetGroupVolume(const std::string& parameter, float value);
  void SetGroupVolume(const std::string& parameter, float value, float time, plat::Ease ease = plat::Ease::InOutQuad);
  // The last mood state applied (never a switch state); none before the first.
  const AudioGroupState* GetCurrentGroupSet() const { return _currentAudioGroupState; }
  // Where a source sends its sound ("Music", "SFX", "UI"); empty (the output) for an unknown group.
  plat::MixerGroupRef GetMixerGroup(std::string_view group) const;

  // --- Moods -------------------------------------------------------------------------------------
  // The scene's own mood (the game controller's): applied unless an overlay's mood is on top of it.
  void SetAmbientState(const AudioGroupState* state, bool forceInstant);
  const AudioGroupState* GetAmbientState() const { return _ambientAudioGroupState; }
  // Overlays stack their moods: the newest entry is applied; removing an entry applies the one below
  // it, or the ambient state once none is left. `returnTo` is the state to go back to when no ambient
  // state was ever set. Entries of destroyed owners drop out. Pushing again replaces the owner's entry.
  void PushMoodState(plat::Component& owner, const AudioGroupState* state, const AudioGroupState* returnTo);
  void RemoveMoodState(plat::Component& owner);
  std::size_t MoodStateCount();

 private:
  struct MoodEntry {
    plat::Ref<plat::Component> owner;
    const AudioGroupState* state;
  };
  void ApplyValues(const AudioGroupState& state, bool forceInstant);
  void ApplyMood(const AudioGroupState* state, bool forceInstant);
  bool IsSwitchState(const AudioGroupState* state) const;
  // After a mood: the switches' values win wherever the mood set one of their parameters.
  void ReassertSwitches(const AudioGroupState& mood);
  void KillTransition(const std::string& parameter);
  void PruneMoods();
  bool HasMixer(const char* what);

  const AudioGroupState* _currentAudioGroupState = nullptr;
  const AudioGroupState* _ambientAudioGroupState = nullptr;
  std::vector<MoodEntry> _moods;
  std::map<std::string, plat::TweenHandle, std::less<>> _transitions;  // one per parameter
  bool _warnedNoMixer = false;
  std::vector<std::string> _warnedOverlaps;
};
