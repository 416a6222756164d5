#pragma once
// The leaf under the audio system: the desktop mixing thread or the headless virtual clock. Once per
// frame (phase 13) the main thread hands it the whole playback state and reads back where each voice
// is. A device never calls game code.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace plat {

class AudioClip;

// Fixed capacities, so the mixing thread never allocates.
inline constexpr int kMaxVoices = 256;
inline constexpr int kMaxMixerGroups = 64;

// One playing or paused source as the device sees it.
struct VoiceState {
  int slot = 0;               // 0 .. kMaxVoices-1, stable while the voice plays or is paused
  std::uint64_t voiceId = 0;  // unique per source; another id in a slot means another voice
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool paused = false;
  int group = -1;  // index into AudioFrame::groups; -1 goes straight to the output
  float lowPassCutoff = 22000;
  std::uint32_t seekSerial = 0;  // changes whenever the main thread moves the position
  double seekSeconds = 0;        // where the voice is when seekSerial changes
};

// One mixer group, flattened: parents come before their children.
struct GroupState {
  int parent = -1;  // an earlier index; -1 is the output
  float gain = 1;   // linear
  float lowPassCutoff = 22000;
};

struct AudioFrame {
  double dt = 0;  // game seconds of this frame (the virtual device advances by it)
  float outputGain = 1;
  std::vector<VoiceState> voices;
  std::vector<GroupState> groups;
  void Clear() {
    dt = 0;
    outputGain = 1;
    voices.clear();
    groups.clear();
  }
};

// Where a voice is. Only meaningful for the voiceId and seekSerial it names: a report older than the
// main thread's last seek is ignored.
struct VoiceReport {
  int slot = 0;
  std::uint64_t voiceId = 0;
  std::uint32_t seekSerial = 0;
  double seconds = 0;
  bool ended = false;  // a non-looping voice ran past its clip's end
};

class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;
  virtual std::string_view Name() const = 0;
  // Takes the frame's state. `frame` comes back holding stale contents the caller may reuse; it is
  // released on the calling thread, so the mixing thread never frees clips.
  virtual void Submit(AudioFrame& frame) = 0;
  // Voice positions as of the last Submit (desktop: as of the last mixed buffer).
  virtual void Collect(std::vector<VoiceReport>& out) = 0;
  // Silences the device for good. Later Submits are ignored.
  virtual void Shutdown() = 0;
};

}  // namespace plat
