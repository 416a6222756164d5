/*
 * Renders three one-shot sounds by mixing tones or filtered noise into a silent buffer. Each ends
 * with FadeOut and then Normalize, so the peak is set on the signal after the fade.
 */
#include "CurseSounds.h"

#include <cmath>

namespace sfxgen {

namespace {
constexpr Partial kHollow[] = {{1, 1, 1}, {2.01, 0.35, 1.6}, {3.02, 0.15, 2.4}};
}  // namespace

Buffer CurseApply() {
  Buffer out = Silence(1.1);
  // A tritone and a minor second over a low root, each entering a little later.
  const double notes[] = {110.0, 155.56, 116.54};
  for (int i = 0; i < 3; ++i) AddTone(out, 0.04 * i, notes[i], kHollow, 0.5, 0.25, 0.45);
  // A falling shimmer of soft noise.
  Noise hiss(0xC0125E1u);
  float low = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    // One-pole low-pass: low moves 8% of the way to each new noise value.
    low += 0.08f * (hiss.Next() - low);
    out[i] += static_cast<float>(0.25 * low * AttackDecay(t, 0.2, 0.3));
  }
  FadeOut(out, 0.15);
  Normalize(out, 0.6);
  return out;
}

Buffer CurseClear() {
  Buffer out = Silence(0.9);
  const double notes[] = {220.0, 277.18, 329.63, 440.0};
  // The notes start at 0, 0.07, 0.14 and 0.21 s and overlap as they ring.
  for (int i = 0; i < 4; ++i) AddTone(out, 0.07 * i, notes[i], kHollow, 0.45, 0.01, 0.3);
  FadeOut(out, 0.15);
  Normalize(out, 0.6);
  return out;
}

Buffer Thunder() {
  Buffer out = Silence(1.6);
  Noise crack(0x7A0D3E2u);
  float low = 0, rumble = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    low += 0.5f * (crack.Next() - low);
    // A second draw from the same generator in each pass, so adding or dropping one changes both
    // noises. The step of 0.02 keeps far lower frequencies than 0.5.
    rumble += 0.02f * (crack.Next() - rumble);
    const double wobble = 0.7 + 0.3 * std::sin(2 * 3.14159265 * 3.1 * t);
    out[i] +=
        static_cast<float>(0.9 * low * AttackDecay(t, 0.001, 0.04) + 3.0 * rumble * wobble * AttackDecay(t, 0.05, 0.5));
  }
  FadeOut(out, 0.2);
  Normalize(out, 0.7);
  return out;
}

}  // namespace sfxgen
