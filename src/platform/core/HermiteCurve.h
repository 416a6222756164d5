#pragma once
// Authored curves (animator tracks and tween eases): keys of time, value and in/out tangents.
// Between two keys the value is the cubic Hermite polynomial of their values and tangents scaled
// by the gap; before the first key and after the last the curve holds that key's value. An infinite tangent on either
// side of a gap makes the gap a step (the earlier key's value holds until the later key).
#include <initializer_list>
#include <utility>
#include <vector>

namespace plat {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class HermiteCurve {
 public:
  HermiteCurve() = default;
  // Keys in any order; they are sorted by time (equal times keep their given order).
  explicit HermiteCurve(std::vector<Keyframe> keys);
  HermiteCurve(std::initializer_list<Keyframe> keys) : HermiteCurve(std::vector<Keyframe>(keys)) {}

  // Straight lines between the points (each key's tangents are the slopes of its segments).
  static HermiteCurve Linear(std::vector<std::pair<float, float>> points);
  // Flat tangents at every point: eases in and out of each key.
  static HermiteCurve Flat(std::vector<std::pair<float, float>> points);
  // Holds each value until the next point's time.
  static HermiteCurve Steps(std::vector<std::pair<float, float>> points);
  static HermiteCurve Constant(float value) { return HermiteCurve({{0, value, 0, 0}}); }

  void AddKey(Keyframe key);
  float Evaluate(float time) const;
  // The value of the last key at or before `time` (the first key's before it): flags use this.
  float EvaluateStep(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace plat
