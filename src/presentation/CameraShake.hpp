#pragma once
// Shakes the camera it sits on: each late update moves the camera's local position by a random
// direction times the magnitude (in world units times `amplitude`), and takes back the previous
// offset first, so the follow and other shakes add up. The magnitude falls linearly from 1 to 0
// over `decreaseSpeed` seconds; Impulse puts it up again. Its random numbers are its own (seeded),
// so a shake leaves the game's draws alone.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"

class CameraShake : public plat::Component {
 public:
  float magnitude = 0;
  float decreaseSpeed = 0.5f;  // seconds from 1 to rest
  float amplitude = 0.18f;     // world units at magnitude 1

  void Seed(std::uint64_t seed) { _random = plat::Pcg32(seed); }
  void Impulse(float to = 1) { magnitude = to; }
  // Destroys the shake once it has come to rest (after decreaseSpeed seconds without impulses).
  void RemoveWhenAtRest();
  plat::Vec3 Offset() const { return _offset; }

  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  plat::Pcg32 _random{1};
  plat::Vec3 _offset{};
  bool _removeAtRest = false;
};
