#pragma once
// The room-choice generator of the process, shared on purpose with the weighted item sets of room
// contents. Seeded once, on first use, from the local clock; a run's --seed (Seed) makes the choice
// of rooms reproducible. Main thread only.
#include <cstdint>
#include <memory>

#include "platform/core/Random.h"

class SeededRandom {
 public:
  SeededRandom() = delete;

  // min + u * (max - min), u uniform in [0, 1), min and max the smaller and larger argument.
  static float Range(float from, float to);
  // [from, to), the maximum excluded; from when to <= from.
  static int Range(int from, int to);
  // u, uniform in [0, 1).
  static float value();

  static int Seed();
  // Re-creates the generator. Seeds wider than 32 bits are folded (high ^ low), so distinct
  // command-line seeds stay distinct as far as 32 bits allow; a seed below 2^32 is used as it is.
  static void Seed(std::uint64_t seed);
  // Back to the start of the current seed's sequence.
  static void Reset();
  // Seeds from the wall clock's local ticks (low 32 bits, signed), as on first use.
  static void SetNewRandomSeed();

  // Tests: while a source is installed every draw comes from it (value() from its floats,
  // Range(int) from its ints) and the generator does not move. Null removes it.
  static void SetSource(std::unique_ptr<plat::IRandomSource> source);

 private:
  static plat::Prng& Generator();
};
