/*
 * Builds keyframe curves and samples them. Keys stay sorted by time because the constructor and
 * the point factories sort and AddKey inserts in place, and both evaluators depend on that order
 * for their binary search. The factories differ just in the tangents they store; Evaluate turns
 * those into lines, eases or steps, while EvaluateStep ignores them.
 */
#include "platform/core/HermiteCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

std::vector<Keyframe> FromPoints(const std::vector<std::pair<float, float>>& points) {
  std::vector<Keyframe> keys;
  keys.reserve(points.size());
  for (auto [t, v] : points) keys.push_back({t, v, 0, 0});
  std::stable_sort(keys.begin(), keys.end(), ByTime);
  return keys;
}

}  // namespace

HermiteCurve::HermiteCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

HermiteCurve HermiteCurve::Linear(std::vector<std::pair<float, float>> points) {
  std::vector<Keyframe> keys = FromPoints(points);
  // Testing i + 1 keeps an empty list from wrapping the unsigned size. Points (0, 0) and (2, 4)
  // store slope 2 on both sides of the gap, and Evaluate(1) then gives 0.125*2*2 + 0.5*4 -
  // 0.125*2*2 = 2, on the line.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const float dt = keys[i + 1].time - keys[i].time;
    const float slope = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
    keys[i].outTangent = slope;
    keys[i + 1].inTangent = slope;
  }
  HermiteCurve c;
  c.keys_ = std::move(keys);
  return c;
}

HermiteCurve HermiteCurve::Flat(std::vector<std::pair<float, float>> points) {
  HermiteCurve c;
  c.keys_ = FromPoints(points);
  return c;
}

HermiteCurve HermiteCurve::Steps(std::vector<std::pair<float, float>> points) {
  std::vector<Keyframe> keys = FromPoints(points);
  for (Keyframe& k : keys) k.inTangent = k.outTangent = std::numeric_limits<float>::infinity();
  HermiteCurve c;
  c.keys_ = std::move(keys);
  return c;
}

void HermiteCurve::AddKey(Keyframe key) {
  // upper_bound places the new key after those of equal time, the same order the stable sort
  // gives.
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, ByTime), key);
}

float HermiteCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
  if (time >= keys_.back().time) return keys_.back().value;
  // The gap [k0, k1) holding `time`.
  const auto next =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  // The checks above leave `time` strictly between the first and last key, so `next` is neither
  // begin() nor end().
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float dt = k1.time - k0.time;
  if (!(dt > 0)) return k1.value;
  // Must come before the polynomial, where an infinite tangent would turn the sum into infinity or
  // NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float HermiteCurve::EvaluateStep(float time) const {
  if (keys_.empty()) return 0;
  const auto next =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  // Where several keys share a time, the last of them wins from that time on.
  return next == keys_.begin() ? keys_.front().value : (next - 1)->value;
}

}  // namespace plat
