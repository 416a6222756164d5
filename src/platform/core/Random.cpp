/*
 * Turns raw generator outputs into floats, ints and points, or takes them from an installed
 * source. Random picks between the two in just Value and Range(int, int); its other draws build on
 * Value, so scripting one InsideUnitCircle takes two queued floats. Changing the number or order
 * of draws changes what a given seed produces.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/WallClock.h"

namespace plat {
namespace {

// Logs before throwing, so the message is recorded even if a caller swallows the exception.
[[noreturn]] void ScriptFault(const std::string& text) {
  Log::Error(text);
  throw std::logic_error(text);
}

}  // namespace

float ScriptedRandomSource::NextValue() {
  if (floats_.empty()) ScriptFault("Scripted random source: no queued float left for Value()");
  const float v = floats_.front();
  floats_.pop_front();
  // Written as a negation so that NaN is rejected too. The value has already left the queue by
  // then.
  if (!(v >= 0.0f && v <= 1.0f))
    ScriptFault("Scripted random source: queued float " + std::to_string(v) + " is outside [0, 1]");
  return v;
}

int ScriptedRandomSource::NextInt(int min, int max) {
  const std::string call = "Range(" + std::to_string(min) + ", " + std::to_string(max) + ")";
  if (ints_.empty()) ScriptFault("Scripted random source: no queued int left for " + call);
  const int v = ints_.front();
  ints_.pop_front();
  // Range(0, 3) accepts 0, 1 and 2, while the empty Range(3, 3) accepts just 3.
  const bool possible = max <= min ? v == min : (v >= min && v < max);
  if (!possible) ScriptFault("Scripted random source: queued int " + std::to_string(v) + " cannot come from " + call);
  return v;
}

float Random::Value() {
  if (source_) return source_->NextValue();
  return UnitInclusiveFromBits(pcg_.Next());
}

float Random::Range(float a, float b) { return a + Value() * (b - a); }

int Random::Range(int a, int b) {
  if (source_) return source_->NextInt(a, b);
  // Drawn even for an empty range, so the draw count never depends on the arguments.
  return IntRangeFromBits(pcg_.Next(), a, b);
}

Vec2 Random::InsideUnitCircle() {
  // Separate statements fix which draw is u and which is v; as arguments of one call their order
  // would be unspecified.
  const float u = Value();
  const float v = Value();
  // Area grows with the square of the radius, so the root spreads points evenly: u = 0.25 gives r
  // = 0.5, the circle holding a quarter of the area.
  const float r = std::sqrt(u);
  const float theta = 2.0f * std::numbers::pi_v<float> * v;
  return {r * std::cos(theta), r * std::sin(theta)};
}

Vec3 Random::InsideUnitSphere() {
  // Radius by the cube root (uniform in volume), direction uniform on the sphere.
  const float u = Value();
  const float v = Value();
  const float w = Value();
  const float r = std::cbrt(u);
  const float z = 1.0f - 2.0f * v;
  // Completes z to a unit vector: v = 0.2 gives z = 0.6 and ring = 0.8. The max keeps a negative
  // argument, and so NaN, out of the root.
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  const float phi = 2.0f * std::numbers::pi_v<float> * w;
  return {r * ring * std::cos(phi), r * ring * std::sin(phi), r * z};
}

Random& EngineRandom() {
  static Random random;
  return random;
}

int Prng::NewSeedFromClock(const IWallClock& clock) {
  // A tick count of 2^32 + 5 gives seed 5. Passing the returned seed to Seed(int) replays the same
  // sequence.
  Seed(static_cast<int>(static_cast<std::uint32_t>(clock.LocalTicks())));
  return seed_;
}

int Prng::NewSeedFromClock() { return NewSeedFromClock(WallClock()); }

}  // namespace plat
