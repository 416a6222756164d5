#pragma once
// Our mix: resamples each voice by its pitch (linear), filters it, sums voices into their mixer
// groups, filters and scales the groups leaf to root, and applies the output gain. Runs on the
// mixing thread; allocates only in its constructor.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/Biquad.h"
#include "platform/audio/IAudioDevice.h"

namespace plat {

class MixEngine {
 public:
  static constexpr int kBlockFrames = 512;

  explicit MixEngine(int sampleRate);
  int sampleRate() const { return sampleRate_; }

  // Writes `frames` interleaved stereo frames of `state` to `out` (overwriting it, clipped to
  // [-1, 1]) and advances the voices.
  void Render(const AudioFrame& state, float* out, int frames);
  // Where a voice of the last rendered state is now.
  VoiceReport ReportFor(const VoiceState& v) const;

 private:
  struct Voice {
    std::uint64_t id = 0;
    std::uint32_t serial = 0;
    double position = 0;  // in clip frames
    bool ended = false;
    float gain = 0;  // last applied, ramped towards the new value across a block
    Biquad filter;
  };
  struct Group {
    float gain = 0;
    bool used = false;
    Biquad filter;
  };
  void SyncVoices(const AudioFrame& state);
  void RenderBlock(const AudioFrame& state, float* out, int frames);
  // Fills `dst` with up to `frames` resampled frames; returns how many were produced before the end.
  int Resample(const VoiceState& v, Voice& r, float* dst, int frames);

  int sampleRate_;
  std::array<Voice, kMaxVoices> voices_{};
  std::array<Group, kMaxMixerGroups> groups_{};
  float outputGain_ = 1;
  bool outputGainSet_ = false;
  std::vector<float> groupBuffers_;  // kMaxMixerGroups blocks of stereo frames
  std::vector<float> voiceBuffer_;   // one block
};

}  // namespace plat
