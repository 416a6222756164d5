/*
 * Mixes sounds in float and converts them to 16-bit samples at the end. The buffer passed to
 * AddTone fixes the sound's length, since tones are added over what is there and cut off at its
 * end. Sums may pass 1, so Normalize belongs before ToPcm16, which clips. A tone added after
 * FadeOut would escape the ramp.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

Buffer Silence(double seconds) { return Buffer(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0f); }

double Sine(double hz, double t) { return std::sin(2 * std::numbers::pi * hz * t); }

double AttackDecay(double t, double attack, double tau) {
  if (t < 0) return 0;
  // An attack of 0 never gets here, so nothing divides by zero and the tone starts at full level.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

float Noise::Next() {
  // Unsigned wraparound supplies the modulus, 2^32.
  state_ = state_ * 1664525u + 1013904223u;
  // The top 24 bits are the well-mixed ones.
  return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

void AddTone(Buffer& out, double start, double hz, std::span<const Partial> partials, double gain, double attack,
             double tau) {
  // Rounding up skips samples before the start; a negative start enters the tone partway through.
  const auto first = static_cast<std::size_t>(std::max(0.0, std::ceil(start * kSampleRate)));
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = TimeOf(i) - start;
    double v = 0;
    for (const Partial& p : partials) v += p.gain * Sine(hz * p.ratio, t) * AttackDecay(t, attack, tau / p.decaySpeed);
    out[i] += static_cast<float>(gain * v);
  }
}

void FadeOut(Buffer& out, double seconds) {
  // A fade longer than the sound covers all of it. With n = 4 the last samples get 0.75, 0.5,
  // 0.25, 0.
  const auto n = std::min(out.size(), static_cast<std::size_t>(std::lround(seconds * kSampleRate)));
  for (std::size_t k = 0; k < n; ++k) {
    // k = 0 is the last sample, which becomes exactly silent.
    out[out.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(n);
  }
}

void Normalize(Buffer& out, double peak) {
  float loudest = 0;
  for (float v : out) loudest = std::max(loudest, std::abs(v));
  if (loudest == 0) return;
  const auto scale = static_cast<float>(peak / loudest);
  for (float& v : out) v *= scale;
}

std::vector<std::int16_t> ToPcm16(const Buffer& in) {
  std::vector<std::int16_t> pcm(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    // Full scale is symmetric: -1 gives -32767, never -32768.
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(in[i], -1.0f, 1.0f) * 32767.0f));
  }
  return pcm;
}

}  // namespace sfxgen
