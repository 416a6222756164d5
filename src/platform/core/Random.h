#pragma once
// Random numbers for game logic. Every call consumes a fixed number of 32-bit outputs, so a
// documented draw order reproduces a run from its seed. Engine effects (shakes, particles, the
// simulated ad) keep their own Pcg32 and never draw from the game's generator.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>

#include "platform/core/Math.h"

namespace plat {

class IWallClock;

// PCG32 (O'Neill's XSH-RR 64/32), the reference seeding: state from `seed`, stream from `stream`.
class Pcg32 {
 public:
  static constexpr std::uint64_t kDefaultStream = 0x14057b7ef767814fULL;

  constexpr explicit Pcg32(std::uint64_t seed = 0, std::uint64_t stream = kDefaultStream) { Seed(seed, stream); }
  constexpr void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream) {
    state_ = 0;
    inc_ = (stream << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
  }
  constexpr std::uint32_t Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  constexpr bool operator==(const Pcg32&) const = default;

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 1;
};

// The mappings from one 32-bit output, shared by Random and Prng.
// [0, 1] with both ends reachable: 24 bits over 2^24 - 1.
constexpr float UnitInclusiveFromBits(std::uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }
// [0, 1): 24 bits over 2^24, so the float never rounds up to 1.
constexpr float UnitExclusiveFromBits(std::uint32_t bits) { return static_cast<float>(bits >> 8) / 16777216.0f; }
// [a, b), maximum excluded, by a 64-bit multiply; a when b <= a. Its bias (under span / 2^32) is
// the price of taking exactly one output per call.
constexpr int IntRangeFromBits(std::uint32_t bits, int a, int b) {
  if (b <= a) return a;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  return static_cast<int>(a + static_cast<std::int64_t>((static_cast<std::uint64_t>(bits) * span) >> 32));
}

// A replacement for the generator's draws, for tests.
class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  virtual float NextValue() = 0;              // one Value(): in [0, 1]
  virtual int NextInt(int min, int max) = 0;  // one Range(min, max)
};

// Queued results: floats for Value() (and everything built on it), ints for Range(int, int).
// Running out, or a queued value the real generator could never give, logs an error and throws
// std::logic_error so the test fails where the unexpected draw happened.
class ScriptedRandomSource final : public IRandomSource {
 public:
  ScriptedRandomSource() = default;
  ScriptedRandomSource(std::initializer_list<float> floats, std::initializer_list<int> ints)
      : floats_(floats), ints_(ints) {}
  void QueueFloats(std::initializer_list<float> values) { floats_.insert(floats_.end(), values); }
  void QueueInts(std::initializer_list<int> values) { ints_.insert(ints_.end(), values); }
  std::size_t FloatsLeft() const { return floats_.size(); }
  std::size_t IntsLeft() const { return ints_.size(); }

  float NextValue() override;
  int NextInt(int min, int max) override;

 private:
  std::deque<float> floats_;
  std::deque<int> ints_;
};

class Random {
 public:
  using State = Pcg32;

  explicit Random(std::uint64_t seed = 0) : pcg_(seed) {}

  void Seed(std::uint64_t seed) { pcg_.Seed(seed); }
  State SaveState() const { return pcg_; }
  void RestoreState(const State& s) { pcg_ = s; }

  float Value();                  // [0, 1], both ends included; one output
  float Range(float a, float b);  // a + Value() * (b - a), also for a > b; one output
  int Range(int a, int b);        // [a, b), a when b <= a; one output (also when b <= a)
  Vec2 InsideUnitCircle();        // r = sqrt(u), theta = 2 pi v; two outputs (u, then v)
  Vec3 InsideUnitSphere();        // r = cbrt(u), z = 1 - 2v, phi = 2 pi w; three outputs

  // While a source is installed every draw comes from it and the generator does not move.
  void SetSource(std::unique_ptr<IRandomSource> source) { source_ = std::move(source); }
  IRandomSource* source() const { return source_.get(); }

 private:
  Pcg32 pcg_;
  std::unique_ptr<IRandomSource> source_;
};

// The game-logic generator of the process (seed 0 until the engine seeds it from the run's seed).
Random& EngineRandom();

// A game-owned generator value (room choice, shuffles and picks), same algorithm.
class Prng {
 public:
  explicit Prng(int seed = 0) { Seed(seed); }

  int Seed() const { return seed_; }
  void Seed(int seed) {
    seed_ = seed;
    Reset();
  }
  void Reset() { pcg_.Seed(static_cast<std::uint32_t>(seed_)); }
  // Seeds from the low 32 bits (signed) of the local tick count and returns the new seed.
  int NewSeedFromClock(const IWallClock& clock);
  int NewSeedFromClock();  // the process wall clock

  float Next01() { return UnitExclusiveFromBits(pcg_.Next()); }                    // [0, 1)
  float Range(float from, float to) { return from + Next01() * (to - from); }      // [from, to)
  int Range(int from, int to) { return IntRangeFromBits(pcg_.Next(), from, to); }  // [from, to)

 private:
  int seed_ = 0;
  Pcg32 pcg_;
};

}  // namespace plat
