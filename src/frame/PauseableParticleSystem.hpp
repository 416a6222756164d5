#pragma once
// Freezes a particle effect that is playing; one that was not playing stays as it was on thaw. An
// effect started during the freeze is caught in the late step and held as well, as a sound is, and
// one stopped during the freeze (a door closing under a held sparkle) stays stopped on thaw.
#include "frame/Pauseable.hpp"
#include "platform/render/ParticleSystem.h"

class PauseableParticleSystem : public Pauseable {
 public:
  plat::Ref<plat::ParticleSystem> _particles;  // looked up on this object when not set
  bool _wasPlaying = false;

  void OnStart() override;
  void OnLateUpdate() override;
  void Pause() override;
  void Resume() override;
  std::string_view Kind() const override { return "particles"; }
  bool IsHolding() const override { return _paused && _wasPlaying; }
  void Describe(nlohmann::json& out) const override;

 private:
  plat::ParticleSystem* Target();
};
