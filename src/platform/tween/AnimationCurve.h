#pragma once
// An authored easing curve: keys (time, value, in-tangent, out-tangent), cubic Hermite between
// neighbouring keys and held at the end keys' values outside them. Values may leave 0..1.
#include <initializer_list>
#include <vector>

namespace plat {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<CurveKey> keys);
  explicit AnimationCurve(std::vector<CurveKey> keys);

  // Keys stay ordered by time; keys with equal times keep the order they were added in.
  void AddKey(CurveKey key);
  const std::vector<CurveKey>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

  // 0 without keys. An infinite tangent on either side of a segment holds the left key's value
  // (a stepped key) instead of producing NaN.
  float Evaluate(float t) const;

 private:
  void Sort();
  std::vector<CurveKey> keys_;
};

}  // namespace plat
