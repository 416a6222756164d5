#pragma once
// Small synthesis helpers for generated sounds: mono float buffers at 48 kHz, oscillators, envelopes and a
// seeded noise source. Everything is computed from the sample index, so the output is the same every run.
#include <cstdint>
#include <span>
#include <vector>

namespace sfxgen {

inline constexpr int kSampleRate = 48000;

using Buffer = std::vector<float>;  // samples in -1..1

Buffer Silence(double seconds);
inline double TimeOf(std::size_t sample) { return static_cast<double>(sample) / kSampleRate; }

double Sine(double hz, double t);
// A linear rise over `attack` seconds, then exponential decay with time constant `tau` (0 before t = 0).
double AttackDecay(double t, double attack, double tau);

// A fixed-seed linear congruential generator: white noise in [-1, 1) that is identical on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float Next();

 private:
  std::uint32_t state_;
};

// One partial of a struck tone: frequency ratio to the fundamental, level, and how much faster it fades.
struct Partial {
  double ratio = 1, gain = 1, decaySpeed = 1;
};

// Adds a struck tone starting at `start` seconds; partials above the fundamental die away sooner.
void AddTone(Buffer& out, double start, double hz, std::span<const Partial> partials, double gain, double attack,
             double tau);

// Ramps the last `seconds` down to silence so the sound never ends on a step.
void FadeOut(Buffer& out, double seconds);
// Scales so that the loudest sample has magnitude `peak`.
void Normalize(Buffer& out, double peak);
std::vector<std::int16_t> ToPcm16(const Buffer& in);

}  // namespace sfxgen
