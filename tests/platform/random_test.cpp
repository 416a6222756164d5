#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"

namespace plat {
namespace {

TEST(RandomTest, Pcg32MatchesTheReferenceSequence) {
  // The first outputs of the PCG reference demo (seed 42, stream 54).
  Pcg32 pcg(42, 54);
  const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t want : expected) EXPECT_EQ(pcg.Next(), want);
}

TEST(RandomTest, EachCallConsumesAFixedNumberOfOutputs) {
  // Each call is checked against the raw outputs it must have used, then the generators must still
  // agree, so a call that drew more or fewer outputs than documented shows up.
  struct Case {
    const char* name;
    std::function<void(Random&, Pcg32&)> call;
  };
  const Case cases[] = {
      {"Value", [](Random& r, Pcg32& p) { EXPECT_EQ(r.Value(), UnitInclusiveFromBits(p.Next())); }},
      {"Range float",
       [](Random& r, Pcg32& p) { EXPECT_EQ(r.Range(2.0f, 4.0f), 2.0f + UnitInclusiveFromBits(p.Next()) * 2.0f); }},
      {"Range float reversed",
       [](Random& r, Pcg32& p) { EXPECT_EQ(r.Range(4.0f, 2.0f), 4.0f + UnitInclusiveFromBits(p.Next()) * -2.0f); }},
      {"Range int", [](Random& r, Pcg32& p) { EXPECT_EQ(r.Range(3, 10), IntRangeFromBits(p.Next(), 3, 10)); }},
      {"Range int empty",
       [](Random& r, Pcg32& p) {
         EXPECT_EQ(r.Range(5, 5), 5);
         p.Next();
       }},
      {"Range int reversed",
       [](Random& r, Pcg32& p) {
         EXPECT_EQ(r.Range(9, 2), 9);
         p.Next();
       }},
      {"InsideUnitCircle",
       [](Random& r, Pcg32& p) {
         const float u = UnitInclusiveFromBits(p.Next());
         const float v = UnitInclusiveFromBits(p.Next());
         const Vec2 got = r.InsideUnitCircle();
         EXPECT_FLOAT_EQ(got.Length(), std::sqrt(u));
         EXPECT_NEAR(got.x, std::sqrt(u) * std::cos(2 * 3.14159265f * v), 1e-6f);
       }},
      {"InsideUnitSphere",
       [](Random& r, Pcg32& p) {
         const float u = UnitInclusiveFromBits(p.Next());
         const float v = UnitInclusiveFromBits(p.Next());
         p.Next();
         const Vec3 got = r.InsideUnitSphere();
         EXPECT_NEAR(got.Length(), std::cbrt(u), 1e-5f);
         EXPECT_NEAR(got.z, std::cbrt(u) * (1 - 2 * v), 1e-5f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::uint64_t seed : {0ull, 1ull, 0xfeedfacecafebeefull}) {
      Random r(seed);
      Pcg32 p(seed);
      for (int k = 0; k < 50; ++k) c.call(r, p);
      EXPECT_EQ(r.SaveState(), p);
    }
  }
}

TEST(RandomTest, SeedAndSavedStateReplayTheSameDraws) {
  auto draws = [](Random& r) {
    std::vector<float> out;
    for (int k = 0; k < 20; ++k) {
      out.push_back(r.Value());
      out.push_back(static_cast<float>(r.Range(-1000, 1000)));
      out.push_back(r.InsideUnitCircle().x);
    }
    return out;
  };
  Random a(1234), b(1234), c(1235);
  const std::vector<float> first = draws(a);
  EXPECT_EQ(draws(b), first);
  EXPECT_NE(draws(c), first);

  const Random::State mark = a.SaveState();
  const std::vector<float> next = draws(a);
  a.RestoreState(mark);
  EXPECT_EQ(draws(a), next);

  a.Seed(1234);
  EXPECT_EQ(draws(a), first);
}

TEST(RandomTest, ValueReachesBothEnds) {
  // The mapping of one output: the lowest 24-bit value gives exactly 0, the highest exactly 1.
  EXPECT_EQ(UnitInclusiveFromBits(0x00000000u), 0.0f);
  EXPECT_EQ(UnitInclusiveFromBits(0x000000ffu), 0.0f);
  EXPECT_EQ(UnitInclusiveFromBits(0xffffff00u), 1.0f);
  EXPECT_EQ(UnitInclusiveFromBits(0xffffffffu), 1.0f);
  EXPECT_LT(UnitInclusiveFromBits(0xfffffeffu), 1.0f);
  EXPECT_GT(UnitInclusiveFromBits(0x00000100u), 0.0f);

  // Range(float) built on those ends gives exactly its arguments, in either order.
  struct Ends {
    float a, b;
  };
  for (Ends e : {Ends{0.1f, 0.7f}, Ends{-3.5f, 12.25f}, Ends{5.0f, -5.0f}, Ends{1e-3f, 1e3f}, Ends{2.0f, 2.0f}}) {
    SCOPED_TRACE(testing::Message() << e.a << ".." << e.b);
    Random r;
    r.SetSource(std::make_unique<ScriptedRandomSource>(std::initializer_list<float>{0.0f, 1.0f, 0.0f, 1.0f},
                                                       std::initializer_list<int>{}));
    EXPECT_EQ(r.Value(), 0.0f);
    EXPECT_EQ(r.Value(), 1.0f);
    EXPECT_EQ(r.Range(e.a, e.b), e.a);
    EXPECT_EQ(r.Range(e.a, e.b), e.b);
  }
}

TEST(RandomTest, IntRangeEdges) {
  struct Case {
    std::uint32_t bits;
    int a, b, expected;
  };
  const Case cases[] = {
      {0x00000000u, 0, 10, 0},
      {0xffffffffu, 0, 10, 9},  // the maximum is excluded
      {0x80000000u, 0, 10, 5},
      {0x19999999u, 0, 10, 0},  // just below a tenth of the range
      {0x1999999au, 0, 10, 1},
      {0xffffffffu, -3, 0, -1},
      {0x00000000u, -3, 0, -3},
      {0xffffffffu, 5, 5, 5},  // empty: a
      {0xffffffffu, 7, 3, 7},  // reversed: a
      {0x00000000u, INT_MIN, INT_MAX, INT_MIN},
      {0xffffffffu, INT_MIN, INT_MAX, INT_MAX - 1},  // no overflow in the span
      {0xffffffffu, INT_MAX - 1, INT_MAX, INT_MAX - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.bits << std::dec << " in [" << c.a << ", " << c.b << ")");
    EXPECT_EQ(IntRangeFromBits(c.bits, c.a, c.b), c.expected);
  }

  // The real generator covers a small range and never gives its maximum.
  Random r(7);
  std::set<int> seen;
  for (int k = 0; k < 2000; ++k) seen.insert(r.Range(-2, 2));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
}

TEST(RandomTest, ScriptedSourceFeedsDrawsInOrderAndFailsLoudly) {
  Random r(99);
  auto script = std::make_unique<ScriptedRandomSource>();
  ScriptedRandomSource& s = *script;
  s.QueueFloats({1.0f, 0.25f, 0.125f, 0.5f, 0.25f});
  s.QueueInts({4, 3});
  r.SetSource(std::move(script));

  const Vec2 circle = r.InsideUnitCircle();  // u = 1 then v = 1/4: radius 1, a quarter turn
  EXPECT_NEAR(circle.x, 0.0f, 1e-6f);
  EXPECT_NEAR(circle.y, 1.0f, 1e-6f);
  const Vec3 sphere = r.InsideUnitSphere();  // radius cbrt(1/8), z = 1 - 2 * 0.5, phi a quarter turn
  EXPECT_NEAR(sphere.x, 0.0f, 1e-6f);
  EXPECT_NEAR(sphere.y, 0.5f, 1e-6f);
  EXPECT_NEAR(sphere.z, 0.0f, 1e-6f);
  EXPECT_EQ(r.Range(0, 10), 4);
  EXPECT_EQ(s.FloatsLeft(), 0u);

  LogCapture log;
  EXPECT_THROW(r.Value(), std::logic_error);
  EXPECT_TRUE(log.Contains("Scripted random source: no queued float left for Value()"));
  EXPECT_THROW(r.Range(0, 3), std::logic_error);  // 3 cannot come from [0, 3)
  EXPECT_TRUE(log.Contains("Scripted random source: queued int 3 cannot come from Range(0, 3)"));
  EXPECT_THROW(r.Range(0, 3), std::logic_error);
  EXPECT_TRUE(log.Contains("Scripted random source: no queued int left for Range(0, 3)"));

  // The generator itself did not move while the script answered.
  r.SetSource(nullptr);
  Random fresh(99);
  EXPECT_EQ(r.Value(), fresh.Value());
}

TEST(PrngTest, SeedResetAndRanges) {
  Prng p(-17);
  EXPECT_EQ(p.Seed(), -17);
  std::vector<float> first;
  for (int k = 0; k < 10; ++k) first.push_back(p.Next01());
  p.Reset();
  for (int k = 0; k < 10; ++k) EXPECT_EQ(p.Next01(), first[k]);
  p.Seed(5);
  EXPECT_EQ(p.Seed(), 5);
  EXPECT_NE(p.Next01(), first[0]);

  // [0, 1): the highest output stays below 1 (a 32-bit division would round up to 1.0f).
  EXPECT_EQ(UnitExclusiveFromBits(0xffffffffu), 1.0f - 1.0f / 16777216.0f);
  EXPECT_EQ(UnitExclusiveFromBits(0u), 0.0f);

  Prng q(3);
  std::set<int> seen;
  for (int k = 0; k < 2000; ++k) {
    seen.insert(q.Range(10, 13));
    const float f = q.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LT(f, 2.0f);
  }
  EXPECT_EQ(seen, (std::set<int>{10, 11, 12}));
}

TEST(PrngTest, NewSeedFromClockTakesTheLowBitsOfLocalTicks) {
  struct Case {
    std::int64_t utc;
    int offset;
    int seed;
  };
  const Case cases[] = {
      {946684800, 0, 1206140928},  // 2000-01-01: low 32 bits of 630822816000000000
      {0, 0, -139100160},          // 1970-01-01: the low word has its top bit set, so the seed is negative
      {946684800, 3600, static_cast<int>(static_cast<std::uint32_t>(630822816000000000 + 36000000000))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utc);
    FakeWallClock clock(c.utc, c.offset);
    Prng p;
    EXPECT_EQ(p.NewSeedFromClock(clock), c.seed);
    EXPECT_EQ(p.Seed(), c.seed);
    EXPECT_EQ(p.Next01(), Prng(c.seed).Next01());
  }
  SetWallClock(std::make_unique<FakeWallClock>(946684800, 0));
  Prng p;
  EXPECT_EQ(p.NewSeedFromClock(), 1206140928);
  SetWallClock(nullptr);
}

}  // namespace
}  // namespace plat
