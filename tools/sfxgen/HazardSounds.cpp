#include "HazardSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

Buffer WallBreak() {
  Buffer out = Silence(0.6);
  // The blow: a low sine dropping from 95 Hz to 45 Hz in a quick decay, its phase summed so the drop is smooth.
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    const double hz = 95 * std::pow(45.0 / 95.0, std::min(t / 0.12, 1.0));
    phase += 2 * std::numbers::pi * hz / kSampleRate;
    out[i] += static_cast<float>(0.9 * std::sin(phase) * AttackDecay(t, 0.002, 0.06));
  }
  // The crack: a short burst of dull noise with the blow.
  Noise crack(0xB2EA4001u);
  float low = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    low += 0.3f * (crack.Next() - low);
    out[i] += static_cast<float>(1.2 * low * AttackDecay(TimeOf(i), 0.001, 0.03));
  }
  // The crumble: stones landing one after another, each a tiny filtered tick, sparser and softer as it dies.
  Noise stones(0x57013E5u);
  constexpr int kStones = 14;
  for (int k = 0; k < kStones; ++k) {
    const double u = static_cast<double>(k) / kStones;
    const double at = 0.03 + 0.42 * u * u + 0.015 * (stones.Next() + 1);
    const double gain = 0.7 * (1 - 0.8 * u);
    const double coefficient = 0.15 + 0.2 * (stones.Next() + 1) / 2;  // each stone sounds a little different
    const auto first = static_cast<std::size_t>(at * kSampleRate);
    float stone = 0;
    for (std::size_t i = first; i < out.size() && i < first + kSampleRate / 20; ++i) {
      stone += static_cast<float>(coefficient) * (stones.Next() - stone);
      out[i] += static_cast<float>(gain * stone * AttackDecay(TimeOf(i - first), 0.0005, 0.008));
    }
  }
  FadeOut(out, 0.05);
  Normalize(out, 0.65);
  return out;
}

}  // namespace sfxgen
