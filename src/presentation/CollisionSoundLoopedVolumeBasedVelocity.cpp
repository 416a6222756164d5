/*
 * Feeds the inherited loop with the faster axis, not the length of the vector: velocity (300,
 * -400) against 1000 gives 0.4, not 0.5.
 */
#include "presentation/CollisionSoundLoopedVolumeBasedVelocity.hpp"

#include <algorithm>
#include <cmath>

float CollisionSoundLoopedVolumeBasedVelocity::Ratio() {
  const plat::Body2D* body = SpeedBody();
  if (!body || !(_maxVelocity > 0)) return 0;
  const plat::Vec2 v = body->velocity();
  return std::min(1.0f, std::max(std::abs(v.x), std::abs(v.y)) / _maxVelocity);
}
