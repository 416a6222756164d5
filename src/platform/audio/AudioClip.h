#pragma once
// Decoded sound data: float samples (mono or stereo, interleaved) at the file's own rate. Clips are
// immutable and shared between sources and the mixing thread; the mixer resamples to the device.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class AudioClip {
 public:
  // A clip from the generated sound list (<generated>/sounds/sounds.json), decoded on first use and
  // kept for the process. None (debug log only) when the list does not name it.
  static std::shared_ptr<const AudioClip> Load(std::string_view name);
  // Decodes WAV bytes without an audio device (through the platform services). None, with a warning
  // naming the clip, when they are not a WAV file the decoder reads.
  static std::shared_ptr<const AudioClip> DecodeWav(std::string name, std::span<const std::uint8_t> bytes);
  // A clip built in code: `interleaved` holds frames of 1 or 2 channels. None on bad arguments.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                      int sampleRate);
  // Where Load looks (empty: the generated folder). Drops the cached list and clips.
  static void SetSoundsDirectory(std::filesystem::path dir);
  static std::filesystem::path SoundsDirectory();

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  std::int64_t frames() const { return frames_; }
  double length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }
  const float* data() const { return samples_.data(); }
  // Channel 1 of a mono clip reads channel 0.
  float Sample(std::int64_t frame, int channel) const {
    return samples_[static_cast<std::size_t>(frame * channels_ + (channel < channels_ ? channel : 0))];
  }

  // Use the factories above; public only for std::make_shared.
  AudioClip(std::string name, std::vector<float> interleaved, int channels, int sampleRate);

 private:
  std::string name_;
  std::vector<float> samples_;
  int channels_ = 1;
  int sampleRate_ = 48000;
  std::int64_t frames_ = 0;
};

}  // namespace plat
