#pragma once
// The desktop audio device: our mix runs in SDL2_mixer's music hook on the device SDL2_mixer has
// already opened. State crosses threads through a mutex-guarded exchange that the mixing thread only
// ever try_locks, so it never waits for the main thread (it keeps mixing the previous state instead).
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/audio/IAudioDevice.h"
#include "platform/audio/MixEngine.h"

namespace plat {

class SdlMixerDevice final : public IAudioDevice {
 public:
  // Hooks into the open SDL2_mixer device; none when no device is open.
  static std::unique_ptr<SdlMixerDevice> Create();
  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  std::string_view Name() const override { return "sdl_mixer"; }
  void Submit(AudioFrame& frame) override;
  void Collect(std::vector<VoiceReport>& out) override;
  void Shutdown() override;

  int sampleRate() const { return engine_.sampleRate(); }
  // Buffers mixed so far (the mixing thread is alive).
  std::uint64_t MixedBuffers() const;

 private:
  SdlMixerDevice(int frequency, std::uint16_t format, int channels);
  static void Hook(void* self, std::uint8_t* stream, int len);
  void Mix(std::uint8_t* stream, int len);
  void WriteSamples(const float* stereo, int frames, std::uint8_t* dst) const;

  // Mixing thread only.
  MixEngine engine_;
  AudioFrame front_;
  std::vector<float> scratch_;
  // Guarded by exchange_.
  mutable std::mutex exchange_;
  AudioFrame pending_;
  bool pendingFresh_ = false;
  std::array<VoiceReport, kMaxVoices> published_{};
  int publishedCount_ = 0;
  std::uint64_t mixedBuffers_ = 0;

  std::uint16_t format_;
  int channels_;
  int bytesPerSample_;
  bool hooked_ = false;
};

}  // namespace plat
