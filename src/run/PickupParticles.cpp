/*
 * Tints a pickup burst and works out how long it must live before it may be removed.
 */
#include "run/PickupParticles.hpp"

#include <algorithm>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "ui/ColorSwatch.hpp"

void PickupParticles::Setup(const ColorSwatch* swatch) {
  if (plat::ParticleSystem* main = mainParticles.get(); main && swatch) main->startColor = swatch->color;
  RemoveAfter(Lifetime());
}

void PickupParticles::DestroyNow() { plat::Destroy(&object()); }

// A missing system counts as 0: durations of 1.5 s and 0.5 s give 3.5 s, and with neither set the
// afterglow of 2 s remains.
float PickupParticles::Lifetime() const {
  float longest = 0;
  if (const plat::ParticleSystem* main = mainParticles.get()) longest = std::max(longest, main->Duration());
  if (const plat::ParticleSystem* sparks = sparkParticles.get()) longest = std::max(longest, sparks->Duration());
  return longest + kAfterglow;
}
