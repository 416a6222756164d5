#include "Sounds.h"

#include <cmath>

namespace sfxgen {
namespace {

// Bell-like: a strong fundamental, quieter harmonics that fade faster, and a faint inharmonic shimmer.
constexpr Partial kChime[] = {{1.0, 1.0, 1.0}, {2.0, 0.30, 1.7}, {3.0, 0.12, 2.5}, {4.2, 0.05, 4.0}};

// Under the studio logo: a soft rising two-note chime (G5, then C6).
Buffer Splash() {
  Buffer out = Silence(1.0);
  AddTone(out, 0.0, 783.99, kChime, 1.0, 0.004, 0.28);
  AddTone(out, 0.16, 1046.50, kChime, 0.9, 0.004, 0.30);
  FadeOut(out, 0.06);
  Normalize(out, 0.6);
  return out;
}

// Interface taps: a short high blip over a burst of brightened noise.
Buffer Click() {
  Buffer out = Silence(0.05);
  Noise noise(0x5EED1234u);
  float previous = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    const float white = noise.Next();
    const float bright = white - previous;  // first difference: drops the low rumble
    previous = white;
    out[i] = static_cast<float>(0.6 * Sine(1500, t) * AttackDecay(t, 0.0003, 0.006) +
                                0.4 * bright * AttackDecay(t, 0.0003, 0.0025));
  }
  FadeOut(out, 0.005);
  Normalize(out, 0.5);
  return out;
}

}  // namespace

const std::vector<SoundSpec>& Catalogue() {
  static const std::vector<SoundSpec> sounds{
      {"splash", Splash},
      {"click", Click},
  };
  return sounds;
}

}  // namespace sfxgen
