/*
 * Turns an ease and a normalised time into eased progress, without keeping any state. Evaluate
 * clamps the time and works in double, Eval selects the equation, and the bounce cases share
 * OutBounce. Results can leave 0..1, since the back and elastic curves overshoot.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Four parabolas of equal curvature, each shifted to its own low point: 0, 0.75, 0.9375 and
// 0.984375. Neighbouring arcs meet at 1, and the last one ends there; at t = 1 / d the first gives
// n / (d * d) = 1.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double Eval(Ease ease, double t) {
  constexpr double c1 = 1.70158;
  constexpr double c2 = c1 * 1.525;
  // One more than c1, so that InBack ends at c3 - c1 = 1.
  constexpr double c3 = c1 + 1;
  // c4 makes the sine in the one-way elastic cases repeat every 0.3 of t; c5 makes it every 0.225
  // in InOutElastic.
  constexpr double c4 = 2 * kPi / 3;
  constexpr double c5 = 2 * kPi / 4.5;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    // Shares the OutQuad case and must stay in step with kDefaultEase: t = 0.5 gives 0.75.
    case Ease::Unset:
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // In the InOut cases both halves meet at 0.5; here 2 * 0.25 on the left and 1 - 1 / 2 on the
      // right.
      return t < 0.5 ? 2 * t * t : 1 - std::pow(2 - 2 * t, 2) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic:
      return t < 0.5 ? 4 * t * t * t : 1 - std::pow(2 - 2 * t, 3) / 2;
    case Ease::InQuart:
      return std::pow(t, 4);
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4);
    case Ease::InOutQuart:
      return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(2 - 2 * t, 4) / 2;
    case Ease::InQuint:
      return std::pow(t, 5);
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5);
    case Ease::InOutQuint:
      return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(2 - 2 * t, 5) / 2;
    case Ease::InExpo:
      // The power alone would start at 2^-10, about 0.001, so zero is pinned. OutExpo pins its end
      // for the same reason.
      return t == 0 ? 0 : std::pow(2.0, 10 * t - 10);
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::pow(2.0, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, 10 - 20 * t)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(2 - 2 * t, 2)) + 1) / 2;
    // Elastic is pinned at both ends: the equations only come close to 0 and 1 there.
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.0, 10 * t - 10) * std::sin((10 * t - 10.75) * c4);
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.0, -10 * t) * std::sin((10 * t - 0.75) * c4) + 1;
    case Ease::InOutElastic:
      if (t == 0 || t == 1) return t;
      // At t = 0.5 the sine is -1 and the power is 1, so both branches give 0.5 and the join has
      // no jump.
      return t < 0.5 ? -(std::pow(2.0, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                     : std::pow(2.0, 10 - 20 * t) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
    case Ease::InBack:
      // Dips below zero before rising: t = 0.5 gives about -0.088.
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                     : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
    case Ease::InBounce:
      // An In bounce is the Out bounce mirrored in both time and value.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a full bounce at half height: t = 0.75 uses OutBounce(0.5) = 0.765625 and
      // returns about 0.883.
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return 1 - (1 - t) * (1 - t);  // an out-of-range enum value: the default
}

}  // namespace

float Evaluate(Ease ease, float t) {
  const double x = std::clamp(static_cast<double>(t), 0.0, 1.0);
  return static_cast<float>(Eval(ease, x));
}

Ease EaseFromCode(int code) {
  // Keeps the cast on named enumerators. The upper bound is InOutBounce, so an ease added with a
  // higher code needs it raised.
  if (code < 1 || code > 31) return kDefaultEase;
  return static_cast<Ease>(code);
}

}  // namespace plat
