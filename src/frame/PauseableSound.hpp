#pragma once
// Freezes a sound through the platform's pause, so a frozen sound reads as paused (isPaused), never
// as finished: code that cleans up finished sounds leaves it alone. A sound started while frozen is
// caught in the late step, before the audio sync, and paused as well.
#include "frame/Pauseable.hpp"
#include "platform/audio/AudioSource.h"

class PauseableSound : public Pauseable {
 public:
  plat::Ref<plat::AudioSource> _sound;  // looked up on this object when not set
  bool _wasPlaying = false;

  void OnStart() override;
  void OnLateUpdate() override;
  void Pause() override;
  void Resume() override;
  std::string_view Kind() const override { return "sound"; }
  bool IsHolding() const override { return _paused && _wasPlaying; }
  void Describe(nlohmann::json& out) const override;

 private:
  plat::AudioSource* Target();
};
