/*
 * Once per frame, gathers the sounding sources into one frame for the device and applies the
 * positions it reports back. A source enters the list when it plays, takes a voice slot at the
 * next sync and gives it up after it stops. Output settings and the sounding list are kept per
 * engine outside the system, so they work even where none is installed. Sync depends on its order:
 * prune the list, free slots, build the frame, submit, then collect.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PerEngine.h"

namespace plat {
namespace {

struct Output {
  float volume = 1;
  bool muted = false;
};

PerEngine<Output>& OutputState() {
  static PerEngine<Output> state;
  return state;
}

// Sources that are playing or paused, in the order they started (deterministic sends).
PerEngine<std::vector<Ref<AudioSource>>>& Sounding() {
  static PerEngine<std::vector<Ref<AudioSource>>> list;
  return list;
}

// Non-owning pointers by engine id; the destructor removes its own entry.
std::map<std::uint64_t, AudioSystem*>& Systems() {
  static std::map<std::uint64_t, AudioSystem*> systems;
  return systems;
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<IAudioDevice> device)
    : device_(std::move(device)), slotOwners_(static_cast<std::size_t>(kMaxVoices)) {}

AudioSystem::~AudioSystem() {
  Shutdown();
  auto& systems = Systems();
  // The pointer check keeps a system that was never registered, or was replaced, from erasing
  // another one's entry.
  if (auto it = systems.find(engineId_); it != systems.end() && it->second == this) systems.erase(it);
}

AudioSystem& AudioSystem::Install(Engine& engine, std::unique_ptr<IAudioDevice> device) {
  if (AudioSystem* existing = Of(engine)) {
    Log::Warning("audio is already installed on this engine; keeping the first device");
    return *existing;
  }
  if (!device) {
    Log::Warning("audio device unavailable; sound runs on the virtual device");
    device = std::make_unique<VirtualAudioDevice>();
  }
  auto system = std::make_shared<AudioSystem>(std::move(device));
  system->engineId_ = engine.Id();
  Systems()[engine.Id()] = system.get();
  // The hook owns the system, so it lives exactly as long as the engine's schedule.
  engine.AddPhaseHook(Engine::Phase::AudioSync, 0, [system, &engine] { system->Sync(engine.time().deltaTime); });
  // The listener captures a raw pointer, so that the phase hook alone keeps the system alive.
  engine.OnBeforeTeardown().Subscribe(system->token_, ListenerKey("AudioSystem.Shutdown"),
                                      [raw = system.get()] { raw->Shutdown(); });
  return *system;
}

AudioSystem* AudioSystem::Of(const Engine& engine) {
  auto& systems = Systems();
  auto it = systems.find(engine.Id());
  return it == systems.end() ? nullptr : it->second;
}

AudioSystem* AudioSystem::Current() { return Engine::HasCurrent() ? Of(Engine::Current()) : nullptr; }

void AudioSystem::SetOutputVolume(float volume) {
  if (std::isfinite(volume)) OutputState()->volume = std::clamp(volume, 0.0f, 1.0f);
}
float AudioSystem::OutputVolume() { return OutputState()->volume; }
void AudioSystem::SetOutputMuted(bool muted) { OutputState()->muted = muted; }
bool AudioSystem::OutputMuted() { return OutputState()->muted; }

void AudioSystem::Track(AudioSource& source) {
  // The flag stays set until Sync prunes the source, so a stop and a new start between two syncs
  // add no second entry.
  if (source.tracked_) return;
  source.tracked_ = true;
  Sounding()->emplace_back(&source);
}

std::vector<const AudioSource*> AudioSystem::SoundingSources() const {
  std::vector<const AudioSource*> out;
  // The list is pruned only in Sync, so it can still hold stopped or destroyed sources here.
  for (const Ref<AudioSource>& ref : Sounding().Get())
    if (const AudioSource* s = ref.get(); s && s->state_ != AudioSource::State::Stopped) out.push_back(s);
  return out;
}

int AudioSystem::FreeSlot() const {
  for (int i = 0; i < kMaxVoices; ++i)
    if (slotOwners_[static_cast<std::size_t>(i)].IsEmpty()) return i;
  return -1;
}

// Returns the group's index in this frame's flat list, or -1 for no group. A mixer's groups are
// appended together on first use and found again through mixerBases_. If a mixer with 3 groups
// came first, the next gets base 3: its group 1 with parent 0 lands at index 4 with parent 3.
int AudioSystem::GroupIndex(const MixerGroupRef& group) {
  if (!group) return -1;
  const AudioMixer* mixer = group.mixer();
  if (group.index() >= mixer->GroupCount()) return -1;
  for (const MixerBase& m : mixerBases_)
    if (m.mixer == mixer) return m.base + group.index();
  const int base = static_cast<int>(frame_.groups.size());
  if (base + mixer->GroupCount() > kMaxMixerGroups) {
    if (!warnedGroups_) Log::Warning("audio: more than " + std::to_string(kMaxMixerGroups) + " mixer groups in use");
    warnedGroups_ = true;
    return -1;
  }
  for (int i = 0; i < mixer->GroupCount(); ++i) {
    const AudioMixerGroup& g = mixer->Group(i);
    frame_.groups.push_back({g.parent >= 0 ? base + g.parent : -1, AudioMixer::DbToGain(g.volumeDb), g.lowPassCutoff});
  }
  mixerBases_.push_back({mixer, base});
  return base + group.index();
}

void AudioSystem::Sync(double dt) {
  if (shutDown_) return;
  auto& sounding = Sounding().Get();

  // Drop what no longer sounds: stopped, destroyed, or (should OnDisable not have run) inactive.
  std::erase_if(sounding, [](const Ref<AudioSource>& ref) {
    AudioSource* s = ref.get();
    if (!s) return true;
    if (s->state_ != AudioSource::State::Stopped && !s->isActiveAndEnabled()) s->Stop();
    if (s->state_ != AudioSource::State::Stopped) return false;
    s->tracked_ = false;
    return true;
  });
  // Runs after the pruning, so slots of sources stopped there are free for this frame. A handle
  // that is not empty but yields null belonged to a destroyed source, and its slot is released
  // too.
  for (auto& owner : slotOwners_) {
    if (owner.IsEmpty()) continue;
    AudioSource* s = owner.get();
    if (s && s->state_ != AudioSource::State::Stopped) continue;
    if (s) s->slot_ = -1;
    owner.Reset();
  }

  // Both are cleared together: the bases are offsets into the frame's group list and would be
  // wrong for a new one.
  frame_.Clear();
  mixerBases_.clear();
  frame_.dt = dt;
  const Output& out = OutputState().Get();
  frame_.outputGain = out.muted ? 0.0f : out.volume;
  for (const Ref<AudioSource>& ref : sounding) {
    AudioSource* s = ref.get();
    // A source keeps its slot for as long as it sounds. One stopped and started again between
    // syncs also keeps it, and the new voice id marks the change.
    if (s->slot_ < 0) {
      const int slot = FreeSlot();
      if (slot < 0) {
        if (!warnedVoices_) Log::Warning("audio: more than " + std::to_string(kMaxVoices) + " sources sounding");
        warnedVoices_ = true;
        // The source stays in the list in its playing state and tries for a slot again at the next
        // sync. Until then its position stands still.
        continue;
      }
      s->slot_ = slot;
      slotOwners_[static_cast<std::size_t>(slot)] = ref;
    }
    VoiceState v;
    v.slot = s->slot_;
    v.voiceId = s->voiceId_;
    v.clip = s->clip_;
    v.volume = s->volume_;
    v.pitch = s->pitch_;
    v.loop = s->loop_;
    v.paused = s->state_ == AudioSource::State::Paused;
    v.group = GroupIndex(s->outputGroup_);
    v.lowPassCutoff = s->lowPassCutoff_;
    v.seekSerial = s->seekSerial_;
    v.seekSeconds = s->position_;
    frame_.voices.push_back(std::move(v));
  }
  lastVoiceCount_ = static_cast<int>(frame_.voices.size());

  device_->Submit(frame_);
  frame_.Clear();  // stale state handed back by the device: its clips are released here
  reports_.clear();
  device_->Collect(reports_);

  for (const VoiceReport& rep : reports_) {
    if (rep.slot < 0 || rep.slot >= kMaxVoices) continue;
    Ref<AudioSource>& owner = slotOwners_[static_cast<std::size_t>(rep.slot)];
    AudioSource* s = owner.get();
    // Reports from before the main thread's last seek or start say nothing about the source now.
    if (!s || s->voiceId_ != rep.voiceId || s->seekSerial_ != rep.seekSerial) continue;
    if (s->state_ == AudioSource::State::Stopped) continue;
    // A looping source is not stopped by an end report; it only takes the reported position.
    if (rep.ended && !s->loop_) {
      s->Stop();
      // Frees the slot at once, while the list entry waits for the next sync. If the source plays
      // again before that, it is still tracked and simply takes a free slot.
      s->slot_ = -1;
      owner.Reset();
      continue;
    }
    // A report of 2.3 s on a 2 s clip is stored as 2.
    s->position_ = std::clamp(rep.seconds, 0.0, s->clip_ ? s->clip_->length() : 0.0);
  }
}

// Runs its work once, though both the teardown listener and the destructor call it. Afterwards
// Sync returns at once, so nothing more reaches the device.
void AudioSystem::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (device_) device_->Shutdown();
}

}  // namespace plat
