#pragma once
// Connects the playing sources and the mixers to the audio device. In phase 13 it sends the state of
// every playing or paused source (with its mixer group chain and the output gain) to the device and
// reads the positions back: a one-shot that reached its end stops there.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/IAudioDevice.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Owner.h"

namespace plat {

class Engine;
class AudioSource;
class AudioMixer;
class MixerGroupRef;

class AudioSystem {
 public:
  // Called once by the runner right after making the engine. A null device (the desktop device did
  // not open) falls back to the virtual one, with a warning. A second call keeps the first system.
  static AudioSystem& Install(Engine& engine, std::unique_ptr<IAudioDevice> device);
  static AudioSystem* Of(const Engine& engine);
  static AudioSystem* Current();  // of the current engine; null when audio is not installed

  // The global output: effective gain = muted ? 0 : volume. Never persisted (the ad silence uses the
  // mute, never the player's sound switch).
  static void SetOutputVolume(float volume);  // 0 .. 1
  static float OutputVolume();
  static void SetOutputMuted(bool muted);
  static bool OutputMuted();

  // Raised when a source starts playing (from the start or over again), once its state is set.
  Event<const AudioSource&>& OnSoundStarted() { return soundStarted_; }
  // The sources playing or paused, in the order they started.
  std::vector<const AudioSource*> SoundingSources() const;

  IAudioDevice& device() { return *device_; }
  // Voices sent to the device by the last sync.
  int VoiceCount() const { return lastVoiceCount_; }

  // Phase 13 (the engine hook calls it).
  void Sync(double dt);
  // Silences the device for good (the quit sequence does this before objects are destroyed).
  void Shutdown();

  explicit AudioSystem(std::unique_ptr<IAudioDevice> device);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

 private:
  friend class AudioSource;
  // A source started playing: keep it in the current engine's list of sounding sources.
  static void Track(AudioSource& source);
  int GroupIndex(const MixerGroupRef& group);
  int FreeSlot() const;

  std::unique_ptr<IAudioDevice> device_;
  std::uint64_t engineId_ = 0;
  bool shutDown_ = false;
  std::vector<Ref<AudioSource>> slotOwners_;  // kMaxVoices entries
  struct MixerBase {
    const AudioMixer* mixer;
    int base;
  };
  std::vector<MixerBase> mixerBases_;  // this sync's flattened mixers
  AudioFrame frame_;
  std::vector<VoiceReport> reports_;
  int lastVoiceCount_ = 0;
  bool warnedVoices_ = false;
  bool warnedGroups_ = false;
  LifetimeToken token_;
  Event<const AudioSource&> soundStarted_;
};

}  // namespace plat
