/*
 * Evaluates a keyed curve by binary search, which depends on keys_ being ordered by time. The key
 * constructors sort once and AddKey inserts at the right place, so Evaluate can rely on that
 * order.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plat {

AnimationCurve::AnimationCurve(std::initializer_list<CurveKey> keys) : keys_(keys) { Sort(); }

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) { Sort(); }

void AnimationCurve::AddKey(CurveKey key) {
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                   [](float t, const CurveKey& k) { return t < k.time; });
  keys_.insert(at, key);
}

void AnimationCurve::Sort() {
  // Stability matters for keys sharing a time: the curve approaches the first one's value and
  // continues from the last one's.
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  // First key strictly after t: the segment is [next - 1, next].
  const auto next =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
  if (next == keys_.begin()) return keys_.front().value;
  if (next == keys_.end()) return keys_.back().value;
  const CurveKey& k0 = *(next - 1);
  const CurveKey& k1 = *next;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const double dt = static_cast<double>(k1.time) - k0.time;  // > 0: k1.time > t >= k0.time
  const double s = (t - k0.time) / dt;
  const double s2 = s * s;
  const double s3 = s2 * s;
  const double h00 = 2 * s3 - 3 * s2 + 1;
  const double h10 = s3 - 2 * s2 + s;
  const double h01 = -2 * s3 + 3 * s2;
  const double h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt rescales them to s, which runs from 0 to 1. Keys
  // (0, 0) and (2, 1) with flat tangents give s = 0.5 and value 0.5 at t = 1.
  return static_cast<float>(h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent);
}

}  // namespace plat
