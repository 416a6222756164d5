#pragma once
// Penner's easing equations under the codes authored data stores (1..31). Code 0, or no ease, means
// the facility's default, OutQuad.
namespace plat {

enum class Ease : int {
  Unset = 0,  // the default ease (OutQuad)
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of normalised time t (clamped to [0, 1], so no equation leaves its domain).
// Unset and unknown eases evaluate as the default.
float Evaluate(Ease ease, float t);

// 1..31 name the eases above; 0 and anything unknown give the default.
Ease EaseFromCode(int code);

}  // namespace plat
