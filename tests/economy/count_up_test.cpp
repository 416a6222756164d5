// The eased display: gains count up over their time on the out-quad ease, small gains and losses
// show at once, a count-up that is retargeted ends on the new amount, and neither a scene load nor
// a cloud reload leaves the display on a stale number.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EconomyTestUtil.hpp"
#include "economy/Currency.hpp"
#include "platform/prefs/PlayerPrefs.h"

using namespace plat;
using economytest::EconomyFixture;
using economytest::Seen;

namespace {

class CountUpTest : public EconomyFixture {};

TEST_F(CountUpTest, AGainCountsUpOverItsTimeAndEndsOnTheAmount) {
  auto gems = Make<Currency>("gems");  // 0.2 s per unit: a gain of 10 takes 2 s
  Seen seen;
  seen.Listen(*gems);
  gems->Add(10);
  EXPECT_EQ(gems->Amount(), 10);
  EXPECT_EQ(gems->EaseAmount(), 0) << "the display starts where it was";
  EXPECT_TRUE(gems->IsEasing());

  RunSeconds(1);
  // Out-quad at half time is three quarters of the way.
  EXPECT_NEAR(gems->EaseAmount(), 7.5, 1.0);
  RunSeconds(1.05);
  EXPECT_EQ(gems->EaseAmount(), 10);
  EXPECT_FALSE(gems->IsEasing());

  // One notice per shown value after the change's own notice, climbing to exactly 10.
  ASSERT_GE(seen.eased.size(), 3u);
  EXPECT_EQ(seen.eased.front(), 0);
  for (std::size_t i = 2; i < seen.eased.size(); ++i) EXPECT_GT(seen.eased[i], seen.eased[i - 1]) << "step " << i;
  EXPECT_EQ(seen.eased.back(), 10);
  EXPECT_EQ(gems->easeTweenValue, 10);
}

// The check: whatever the new amount, a count-up that is retargeted ends on it, and the display
// continues from where it was (no jump) within the time that was left.
TEST_F(CountUpTest, ARetargetedCountUpEndsOnTheNewAmount) {
  struct Case {
    const char* name;
    int target;  // -1: the value on display at that moment (a purchase that took exactly that)
  };
  const Case cases[] = {
      {"a further gain", 20}, {"the value on display", -1}, {"a spend below the display", 2}, {"everything spent", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gems = Make<Currency>(std::string("gems_") + c.name);
    gems->Add(10);
    RunSeconds(1);
    const int shown = gems->EaseAmount();
    ASSERT_GT(shown, 1);
    ASSERT_LT(shown, 10);
    const int target = c.target < 0 ? shown : c.target;
    gems->SetAmount(target);
    EXPECT_EQ(gems->Amount(), target);
    if (target != shown) {
      EXPECT_EQ(gems->EaseAmount(), shown) << "no jump at the retarget";
    }
    RunSeconds(1.05);  // the original 2 s are over
    EXPECT_EQ(gems->EaseAmount(), target);
    EXPECT_FALSE(gems->IsEasing());
    RunSeconds(2);
    EXPECT_EQ(gems->EaseAmount(), target) << "nothing carries the display away afterwards";
  }
}

TEST_F(CountUpTest, SmallGainsAndLossesShowAtOnce) {
  auto gems = Make<Currency>("gems");
  gems->SetAmount(20);
  RunSeconds(4.1);
  ASSERT_EQ(gems->EaseAmount(), 20);

  gems->Add(1);
  EXPECT_EQ(gems->EaseAmount(), 21) << "a gain of one";
  EXPECT_FALSE(gems->IsEasing());
  gems->Remove(6);
  EXPECT_EQ(gems->EaseAmount(), 15) << "a purchase";
  EXPECT_FALSE(gems->IsEasing());

  auto instant = Make<Currency>("instant");
  instant->easeSpeed = 0;
  instant->Add(50);
  EXPECT_EQ(instant->EaseAmount(), 50) << "no easing time: at once";
}

// Gems count for one second whatever the gain (0.2 s a unit would make 300 gems take a minute).
TEST_F(CountUpTest, AFixedTimeCountUpTakesItsTimeWhateverTheGain) {
  for (int gain : {5, 300, 100000}) {
    SCOPED_TRACE(gain);
    auto gems = Make<Currency>("gems" + std::to_string(gain));
    gems->easeBasedOnChangeAmount = false;
    gems->easeSpeed = 1;
    gems->Add(gain);
    EXPECT_FLOAT_EQ(gems->GetAnimationTime(gain), 1);
    RunSeconds(0.5);
    EXPECT_LT(gems->EaseAmount(), gain);
    RunSeconds(0.55);
    EXPECT_EQ(gems->EaseAmount(), gain);
  }
}

// The count-up belongs to the asset, not to a scene: loading a scene mid-way does not stop it.
TEST_F(CountUpTest, ACountUpCarriesOnAcrossASceneLoad) {
  engine->RegisterScene("elsewhere", [] { CreateObject("Somewhere"); });
  auto gems = Make<Currency>("gems");
  gems->Add(10);
  RunSeconds(0.5);
  ASSERT_TRUE(engine->LoadScene("elsewhere"));
  RunFrames(1);
  EXPECT_TRUE(gems->IsEasing());
  RunSeconds(1.6);
  EXPECT_EQ(gems->EaseAmount(), 10);
}

// A cloud reload that moves the amount replaces the display at once; the old count-up does not
// drag it back toward the amount it was heading for.
TEST_F(CountUpTest, ACloudReloadThatMovesTheAmountStopsTheCountUp) {
  auto gems = Make<Currency>("gems");
  gems->_cloudSync = true;
  gems->Add(10);
  RunSeconds(0.5);
  ASSERT_TRUE(gems->IsEasing());
  PlayerPrefs::SetString("co_gems", "4");  // what the cloud store brought
  Seen seen;
  seen.Listen(*gems);
  gems->CloudSync();
  EXPECT_EQ(gems->Amount(), 4);
  EXPECT_EQ(gems->EaseAmount(), 4);
  EXPECT_FALSE(gems->IsEasing());
  EXPECT_EQ(seen.changes, (std::vector<int>{4}));
  RunSeconds(2);
  EXPECT_EQ(gems->EaseAmount(), 4);

  // A sync that changed nothing leaves a running count-up alone.
  gems->Add(10);
  RunSeconds(0.5);
  const int shown = gems->EaseAmount();
  gems->CloudSync();
  EXPECT_EQ(gems->EaseAmount(), shown);
  RunSeconds(2);
  EXPECT_EQ(gems->EaseAmount(), 14);
}

}  // namespace
