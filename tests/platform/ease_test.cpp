// The ease table (codes 1..31, default OutQuad) and authored Hermite curves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/core/HermiteCurve.h"
#include "platform/tween/Ease.h"

namespace plat {
namespace {

// Reference values worked out from the written equations, at t = 0, .25, .5, .75, 1.
struct EaseRow {
  int code;
  // Doubles, so that the reference is finer than the float results compared with it.
  std::array<double, 5> values;
};

constexpr EaseRow kEaseTable[] = {
    {1, {0, 0.25, 0.5, 0.75, 1}},                           // Linear
    {2, {0, 0.0761204675, 0.292893219, 0.617316568, 1}},    // InSine
    {3, {0, 0.382683432, 0.707106781, 0.923879533, 1}},     // OutSine
    {4, {0, 0.146446609, 0.5, 0.853553391, 1}},             // InOutSine
    {5, {0, 0.0625, 0.25, 0.5625, 1}},                      // InQuad
    {6, {0, 0.4375, 0.75, 0.9375, 1}},                      // OutQuad
    {7, {0, 0.125, 0.5, 0.875, 1}},                         // InOutQuad
    {8, {0, 0.015625, 0.125, 0.421875, 1}},                 // InCubic
    {9, {0, 0.578125, 0.875, 0.984375, 1}},                 // OutCubic
    {10, {0, 0.0625, 0.5, 0.9375, 1}},                      // InOutCubic
    {11, {0, 0.00390625, 0.0625, 0.31640625, 1}},           // InQuart
    {12, {0, 0.68359375, 0.9375, 0.99609375, 1}},           // OutQuart
    {13, {0, 0.03125, 0.5, 0.96875, 1}},                    // InOutQuart
    {14, {0, 0.0009765625, 0.03125, 0.237304688, 1}},       // InQuint
    {15, {0, 0.762695312, 0.96875, 0.999023438, 1}},        // OutQuint
    {16, {0, 0.015625, 0.5, 0.984375, 1}},                  // InOutQuint
    {17, {0, 0.00552427173, 0.03125, 0.176776695, 1}},      // InExpo
    {18, {0, 0.823223305, 0.96875, 0.994475728, 1}},        // OutExpo
    {19, {0, 0.015625, 0.5, 0.984375, 1}},                  // InOutExpo
    {20, {0, 0.0317541634, 0.133974596, 0.338562172, 1}},   // InCirc
    {21, {0, 0.661437828, 0.866025404, 0.968245837, 1}},    // OutCirc
    {22, {0, 0.0669872981, 0.5, 0.933012702, 1}},           // InOutCirc
    {23, {0, -0.00552427173, -0.015625, 0.0883883476, 1}},  // InElastic
    {24, {0, 0.911611652, 1.015625, 1.00552427, 1}},        // OutElastic
    {25, {0, 0.0119694444, 0.5, 0.988030556, 1}},           // InOutElastic
    {26, {0, -0.0641365625, -0.0876975, 0.182590312, 1}},   // InBack
    {27, {0, 0.817409688, 1.0876975, 1.06413656, 1}},       // OutBack
    {28, {0, -0.0996818437, 0.5, 1.09968184, 1}},           // InOutBack
    {29, {0, 0.02734375, 0.234375, 0.52734375, 1}},         // InBounce
    {30, {0, 0.47265625, 0.765625, 0.97265625, 1}},         // OutBounce
    {31, {0, 0.1171875, 0.5, 0.8828125, 1}},                // InOutBounce
};

TEST(EaseTable, EveryCodeMatchesItsEquationAtQuarterSteps) {
  // Must stay in step with the five columns of the table.
  constexpr float kTimes[] = {0, 0.25f, 0.5f, 0.75f, 1};
  ASSERT_EQ(std::size(kEaseTable), 31u);
  for (const EaseRow& row : kEaseTable) {
    const Ease ease = EaseFromCode(row.code);
    // Unknown codes fall back to OutQuad, so a code the conversion does not handle would come back
    // as 6.
    EXPECT_EQ(static_cast<int>(ease), row.code);
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(Evaluate(ease, kTimes[i]), row.values[i], 2e-7) << "code " << row.code << " at t=" << kTimes[i];
  }
}

// The table test starts from numbers and does not mention enumerators, so two swapped names would
// pass it. These spot checks tie names to codes.
TEST(EaseTable, NamesFollowTheCodes) {
  EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
  EXPECT_EQ(static_cast<int>(Ease::InSine), 2);
  EXPECT_EQ(static_cast<int>(Ease::OutQuad), 6);
  EXPECT_EQ(static_cast<int>(Ease::InOutExpo), 19);
  EXPECT_EQ(static_cast<int>(Ease::InElastic), 23);
  EXPECT_EQ(static_cast<int>(Ease::OutBack), 27);
  EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 31);
}

TEST(EaseTable, CodeZeroAndUnknownCodesMeanOutQuad) {
  // Covers both sides of the valid range, with 32 just past the last code.
  for (int code : {0, -1, 32, 1000}) EXPECT_EQ(EaseFromCode(code), Ease::OutQuad) << code;
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  for (float t : {0.1f, 0.3f, 0.6f}) EXPECT_EQ(Evaluate(Ease::Unset, t), Evaluate(Ease::OutQuad, t));
}

TEST(EaseTable, PinnedEndsAreExact) {
  // The plain exponential does not reach its ends: 2^(10t - 10) at t = 0 is about 0.00098. The
  // comparison is exact, so returning a nearly right value is not enough.
  for (Ease e : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InExpo, Ease::OutExpo, Ease::InOutExpo}) {
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << static_cast<int>(e);
  }
}

TEST(EaseTable, TimeOutsideTheUnitRangeIsClamped) {
  // Circ would take the root of a negative number beyond 1.
  EXPECT_EQ(Evaluate(Ease::InCirc, 1.5f), Evaluate(Ease::InCirc, 1.0f));
  // The lower side has the same problem: 1 - (t - 1)^2 at t = -0.5 is 1 - 2.25, a negative number
  // under the root.
  EXPECT_EQ(Evaluate(Ease::OutCirc, -0.5f), Evaluate(Ease::OutCirc, 0.0f));
  EXPECT_FALSE(std::isnan(Evaluate(Ease::InOutCirc, 2.0f)));
}

// --- Authored curves -----------------------------------------------------------------------------

struct CurveCase {
  const char* name;
  HermiteCurve curve;
  float t;
  float expected;
};

TEST(AnimationCurveTest, HermiteBetweenKeysHeldOutside) {
  // Keys are time, value, incoming tangent, outgoing tangent. With both tangents 0 the segment is
  // 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
  const HermiteCurve flat{{0, 0, 0, 0}, {1, 1, 0, 0}};   // smoothstep
  // At the midpoint the outgoing tangent weighs 0.125, so slope 2 adds 0.25 to the smoothstep's
  // 0.5, giving 0.75.
  const HermiteCurve steep{{0, 0, 0, 2}, {1, 1, 0, 0}};  // leaves 0 with slope 2
  // The segment is 2 long, so its tangents must be multiplied by 2 before blending. At time 0.5
  // that gives 0.3125 + 0.28125 - 0.09375 = 0.5; unscaled tangents would give about 0.406.
  const HermiteCurve line{{0, 0, 0, 1}, {2, 2, 1, 0}};   // tangents per unit of time
  // The middle key lies above both ends, so results must not be clamped to 0..1.
  const HermiteCurve overshoot{{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}};
  // The same two keys as flat in reverse order, so the expected quarter value is the same.
  const HermiteCurve unsorted{{1, 1, 0, 0}, {0, 0, 0, 0}};
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite tangent cannot go through the Hermite formula, so the segment keeps its left
  // value, 0.25, until the next key.
  const HermiteCurve stepped{{0, 0.25f, 0, inf}, {1, 1, 0, 0}};
  const CurveCase cases[] = {
      {"smoothstep quarter", flat, 0.25f, 0.15625f},
      {"smoothstep half", flat, 0.5f, 0.5f},
      {"out tangent", steep, 0.5f, 0.75f},
      {"line, first segment quarter", line, 0.5f, 0.5f},
      {"line, three quarters", line, 1.5f, 1.5f},
      {"overshoot key", overshoot, 0.5f, 1.5f},
      {"before the first key", overshoot, -1, 0},
      {"after the last key", overshoot, 3, 1},
      {"keys sorted by time", unsorted, 0.25f, 0.15625f},
      {"infinite tangent holds", stepped, 0.75f, 0.25f},
  };
  for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-6f) << c.name;
}

TEST(AnimationCurveTest, EmptyAndSingleKey) {
  EXPECT_EQ(HermiteCurve{}.Evaluate(0.5f), 0.0f);
  // With one key there is no segment: its value holds before, at and after its time, and the
  // tangents of 3 have no effect.
  const HermiteCurve one{{0.5f, 0.7f, 3, 3}};
  for (float t : {-1.0f, 0.5f, 2.0f}) EXPECT_EQ(one.Evaluate(t), 0.7f);
}

TEST(AnimationCurveTest, AddKeyKeepsOrder) {
  HermiteCurve c{{0, 0, 0, 0}, {1, 1, 0, 0}};
  // Added last but timed between the other two, so it has to land at index 1; evaluation depends
  // on that order.
  c.AddKey({0.5f, 2, 0, 0});
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_EQ(c.keys()[1].time, 0.5f);
  EXPECT_NEAR(c.Evaluate(0.5f), 2.0f, 1e-6f);
}

}  // namespace
}  // namespace plat
