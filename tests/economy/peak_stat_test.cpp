// Peak stats: the best survives restarts while the run's amount starts at 0, a run that passes the
// best moves it (and says so until the next session), and the best can be reset.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EconomyTestUtil.hpp"
#include "economy/PeakStat.hpp"
#include "platform/prefs/PlayerPrefs.h"

using namespace plat;
using economytest::EconomyFixture;

namespace {

// Drives a peak stat through runs of amounts and records the notices it raises, both the plain
// ones and the eased ones that follow the count-up. A run begins with StartNewSession and then
// Reset, and Listen is attached after that where only the run's own notices matter. The best is
// stored under its own key, apart from the run's amount, so each can be checked in the preference
// store.
class PeakStatTest : public EconomyFixture {
 protected:
  std::vector<int> peaks;
  std::vector<int> easedPeaks;
  LifetimeToken token;
  void Listen(PeakStat& s) {
    s.OnPeakChanged.Subscribe(Owner(token), ListenerKey("peak"), [this](int p) { peaks.push_back(p); });
    s.OnEasePeakChanged.Subscribe(Owner(token), ListenerKey("ease"), [this](int p) { easedPeaks.push_back(p); });
  }
};

TEST_F(PeakStatTest, ARunPastTheBestMovesItAndSaysSoUntilTheNextSession) {
  // Stored before the stat is made, so it starts with a best of 40.
  PlayerPrefs::SetInt("p_s_score", 40);
  auto score = Make<PeakStat>("score");
  EXPECT_EQ(score->GetPeakSaveId(), "p_s_score");
  score->StartNewSession();
  score->Reset();
  Listen(*score);
  EXPECT_EQ(score->GetPeak(), 40);
  EXPECT_EQ(score->GetSessionStartPeak(), 40);

  // An amount equal to the best is no new best: 30 and 40 raise nothing, while 41, 43 and 45 do.
  for (int amount : {30, 40, 41, 43, 45}) score->SetAmount(amount);
  EXPECT_EQ(peaks, (std::vector<int>{41, 43, 45})) << "one notice for each amount above the best";
  EXPECT_EQ(*Row("p_s_score"), PrefEntry::Int("p_s_score", 45));
  EXPECT_EQ(score->GetPeak(), 45);
  EXPECT_EQ(score->GetSessionStartPeak(), 40) << "the best before this run";
  EXPECT_TRUE(score->WasPeakReached());
  EXPECT_FALSE(easedPeaks.empty());
  // The eased notices start above the old best too; none of them repeats 40.
  for (int p : easedPeaks) EXPECT_GT(p, 40);

  // The next run ends at 30: the best stays and nothing is raised.
  score->StartNewSession();
  score->Reset();
  EXPECT_FALSE(score->WasPeakReached());
  EXPECT_EQ(score->GetSessionStartPeak(), 45);
  peaks.clear();
  // Both lists still hold the first run's notices and must be emptied for the checks below to mean
  // anything.
  easedPeaks.clear();
  for (int amount : {10, 30}) score->SetAmount(amount);
  EXPECT_TRUE(peaks.empty());
  EXPECT_TRUE(easedPeaks.empty());
  EXPECT_EQ(*Row("p_s_score"), PrefEntry::Int("p_s_score", 45));
  EXPECT_FALSE(score->WasPeakReached());
}

TEST_F(PeakStatTest, TheBestSurvivesARestartButTheRunsAmountStartsAtZero) {
  auto score = Make<PeakStat>("score");
  // With nothing stored the best is 0, so 25 becomes the amount and the best at once.
  score->SetAmount(25);
  ASSERT_EQ(*Row("s_score"), PrefEntry::Int("s_score", 25));
  // The old object is gone before the restart, so the new one can learn the best only from the
  // store.
  score.reset();
  Restart();
  auto again = Make<PeakStat>("score");
  EXPECT_EQ(again->GetPeak(), 25);
  EXPECT_EQ(again->Amount(), 0) << "the amount is the current run's";
  EXPECT_FALSE(again->WasPeakReached());
}

TEST_F(PeakStatTest, ResettingTheBestDeletesItsKey) {
  PlayerPrefs::SetInt("p_s_score", 40);
  auto score = Make<PeakStat>("score");
  score->SetAmount(50);
  ASSERT_TRUE(score->WasPeakReached());
  score->ResetPeak();
  EXPECT_EQ(Row("p_s_score"), nullptr);
  EXPECT_EQ(score->GetPeak(), 0);
  EXPECT_EQ(score->GetSessionStartPeak(), 0);
  EXPECT_FALSE(score->WasPeakReached());
  Listen(*score);
  // The amount drops from 50 to 3, yet a notice comes: a new best is measured against the best,
  // now 0, and not against the previous amount.
  score->SetAmount(3);
  EXPECT_EQ(peaks, (std::vector<int>{3}));
}

}  // namespace
