#pragma once
// The game's sound content: the mixer and its group states (data/audio/), the sound manager's and the
// button sounds' templates, the game scene's mood, music layers and cues, and helpers that give an
// object a sound routed through the mixer.
#include <string_view>

#include "platform/audio/AudioMixer.h"

namespace plat {
class Engine;
class Object;
}  // namespace plat
class RandomSound;

namespace content {

inline constexpr const char* kAudioMixerAsset = "audio/AudioMixer";
inline constexpr const char* kSoundOnState = "audio/SoundOn";
inline constexpr const char* kSoundOffState = "audio/SoundOff";
inline constexpr const char* kMusicOnState = "audio/MusicOn";
inline constexpr const char* kMusicOffState = "audio/MusicOff";
inline constexpr const char* kGameAmbientState = "audio/GameAmbient";
inline constexpr const char* kOverlayMuffledState = "audio/OverlayMuffled";
// The mixer's groups: effects (with the interface under them, so the sound switch silences both) and music.
inline constexpr const char* kMusicGroup = "Music";
inline constexpr const char* kSfxGroup = "SFX";
inline constexpr const char* kUiGroup = "UI";
// The buttons' yes and no sounds (templates holding a ButtonSound).
inline constexpr const char* kButtonYesSoundTemplate = "ButtonYesSound";
inline constexpr const char* kButtonNoSoundTemplate = "ButtonNoSound";

// "SoundManager" (the mixer and the four switch states) and the button sounds.
void RegisterSoundTemplates(plat::Engine& engine);

// Under `root`: the scene's SoundController (the game's ambient mood), the music (a SoundSwitcher over
// the base, melody and curse layers), the room cues (LevelSounds) and the score's tick (ScoreSound).
void AddSound(plat::Object& root);

// The mixer group of that name (empty, straight to the output, when there is none).
plat::MixerGroupRef SoundGroup(std::string_view group);

// A child of `parent` with a source of the generated clip `clip` sent to `group`, and a RandomSound
// over it at a pitch in [pitchMin, pitchMax].
RandomSound& AddRandomSound(plat::Object& parent, const char* name, const char* clip, std::string_view group,
                            float pitchMin = 1, float pitchMax = 1);

}  // namespace content
