#pragma once
// The burst where a pickup was collected: a main cloud in the pickup's colour and a few sparks. It
// removes itself once both have had time to finish, on the freeze's clock: while frozen the burst is
// held and its removal waits, so on thaw it goes on from where it was.
#include "frame/PauseableLifetime.hpp"
#include "platform/core/Handle.h"

class ColorSwatch;
namespace plat {
class ParticleSystem;
}

class PickupParticles : public PauseableLifetime {
 public:
  // After the longer of the two systems' durations: the last particles fly for this much longer.
  static constexpr float kAfterglow = 2;
  // A copy without a PickupParticles component still goes after this long.
  static constexpr float kFallbackLifetime = 3;

  plat::Ref<plat::ParticleSystem> mainParticles;
  plat::Ref<plat::ParticleSystem> sparkParticles;

  // Colours the main particles (the swatch may be absent) and schedules DestroyNow after Lifetime()
  // of unfrozen time.
  void Setup(const ColorSwatch* swatch);
  void DestroyNow();
  // The longer of the two systems' durations plus the afterglow.
  float Lifetime() const;

 protected:
  void LifetimeOver() override { DestroyNow(); }
};
