/*
 * Sends each draw to the installed source if there is one, else to a single generator created on
 * first use. Seed, Reset and SetNewRandomSeed act on the generator even while a source is
 * installed.
 */
#include "world/SeededRandom.hpp"

#include <algorithm>

#include "platform/core/WallClock.h"

namespace {
std::unique_ptr<plat::IRandomSource>& Source() {
  static std::unique_ptr<plat::IRandomSource> source;
  return source;
}
}  // namespace

plat::Prng& SeededRandom::Generator() {
  static plat::Prng generator = [] {
    plat::Prng p;
    p.NewSeedFromClock(plat::WallClock());
    return p;
  }();
  return generator;
}

float SeededRandom::Range(float from, float to) {
  const float lo = std::min(from, to);
  const float hi = std::max(from, to);
  // The order of the arguments does not matter: Range(5, 2) with a draw of 0.5 gives 2 + 0.5 * 3 =
  // 3.5.
  return lo + value() * (hi - lo);
}

int SeededRandom::Range(int from, int to) {
  if (auto& s = Source()) return s->NextInt(from, to);
  return Generator().Range(from, to);
}

float SeededRandom::value() {
  if (auto& s = Source()) return s->NextValue();
  return Generator().Next01();
}

int SeededRandom::Seed() { return Generator().Seed(); }

void SeededRandom::Seed(std::uint64_t seed) {
  // For example, 0x100000002 has high half 1 and low half 2, which fold to 3.
  const auto folded = static_cast<std::uint32_t>(seed ^ (seed >> 32));
  Generator().Seed(static_cast<int>(folded));
}

void SeededRandom::Reset() { Generator().Reset(); }

void SeededRandom::SetNewRandomSeed() { Generator().NewSeedFromClock(plat::WallClock()); }

void SeededRandom::SetSource(std::unique_ptr<plat::IRandomSource> source) { Source() = std::move(source); }
