#pragma once
// The virtual audio device: no samples, only a clock. Headless runs play on it, and so does a desktop
// run whose sound device did not open. Each sync advances every playing voice by dt x pitch seconds;
// a one-shot that passes its end ends there, a loop wraps. Deterministic.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/IAudioDevice.h"

namespace plat {

class VirtualAudioDevice final : public IAudioDevice {
 public:
  std::string_view Name() const override { return "virtual"; }
  void Submit(AudioFrame& frame) override;
  void Collect(std::vector<VoiceReport>& out) override;
  void Shutdown() override;

  // What the last sync sent (gains, groups, voices), for tests and diagnostics.
  const AudioFrame& LastFrame() const { return current_; }
  bool IsShutDown() const { return shutDown_; }

 private:
  struct Voice {
    std::uint64_t id = 0;
    std::uint32_t serial = 0;
    double seconds = 0;
    bool ended = false;
  };
  std::array<Voice, kMaxVoices> voices_{};
  AudioFrame current_;
  bool shutDown_ = false;
};

}  // namespace plat
