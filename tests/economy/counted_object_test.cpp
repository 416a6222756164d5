// Counted objects: their store keys and survival across a restart, what a change raises and
// stores, spending and its refusal, arithmetic at the ends of the int range, the lazy set-up, the
// stat writer, weights and the trace lines.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EconomyTestUtil.hpp"
#include "economy/BasicStat.hpp"
#include "economy/CountedObjectManager.hpp"
#include "economy/Currency.hpp"
#include "economy/PeakStat.hpp"
#include "platform/core/Log.h"

using namespace plat;
using economytest::EconomyFixture;
using economytest::Seen;

namespace {

class CountedObjectTest : public EconomyFixture {};

// Every kind keeps its amount under its own key and finds it again in the next process.
TEST_F(CountedObjectTest, AmountsKeepTheirKeysAndSurviveARestart) {
  struct Case {
    const char* kind;
    std::function<std::unique_ptr<CountedObject>()> make;
    const char* key;
  };
  const std::vector<Case> cases = {
      {"currency", [this] { return std::unique_ptr<CountedObject>(Make<Currency>("gems")); }, "co_gems"},
      {"basic stat", [this] { return std::unique_ptr<CountedObject>(Make<BasicStat>("deaths")); }, "s_deaths"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto first = c.make();
    EXPECT_EQ(first->GetId(), c.key);
    first->Add(12);
    first->Add(30);
    first.reset();
    Restart();
    auto again = c.make();
    EXPECT_EQ(again->Amount(), 42) << "read back from " << c.key;
    EXPECT_EQ(again->EaseAmount(), 42) << "the display starts at the stored amount, without counting up";
    ASSERT_NE(Row(c.key), nullptr);
    EXPECT_EQ(*Row(c.key), PrefEntry::Int(c.key, 42));
  }

  auto notStored = Make<BasicStat>("session_only");
  notStored->_isPersistent = false;
  notStored->Add(5);
  EXPECT_EQ(notStored->Amount(), 5);
  EXPECT_EQ(Row("s_session_only"), nullptr) << "a stat that is not persistent writes nothing";
}

TEST_F(CountedObjectTest, SettingTheCurrentAmountRaisesAndStoresNothing) {
  PlayerPrefs::SetInt("co_gems", 7);
  auto gems = Make<Currency>("gems");
  ASSERT_EQ(gems->Amount(), 7);
  Seen seen;
  seen.Listen(*gems);
  ops().clear();
  gems->SetAmount(7);
  gems->Add(0);
  EXPECT_TRUE(ops().empty());
  EXPECT_TRUE(seen.changes.empty());
  EXPECT_TRUE(seen.eased.empty());

  // A real change: stored once, OnChange twice (both with the new amount), and the display moves.
  gems->SetAmount(8);
  ASSERT_EQ(ops().size(), 1u);
  EXPECT_EQ(ops()[0], PrefsOp::Write(PrefEntry::Int("co_gems", 8)));
  EXPECT_EQ(seen.changes, (std::vector<int>{8, 8}));
  EXPECT_EQ(seen.eased, (std::vector<int>{7, 8})) << "the first notice comes before the display moved";
}

TEST_F(CountedObjectTest, ACurrencyRefusesToSpendMoreThanItHolds) {
  auto gems = Make<Currency>("gems");
  gems->SetAmount(5);
  int refusals = 0;
  LifetimeToken token;
  gems->OnCannotAfford.Subscribe(Owner(token), ListenerKey("refused"), [&](CountedObject& c) {
    EXPECT_EQ(&c, gems.get());
    ++refusals;
  });
  ops().clear();
  EXPECT_FALSE(gems->Remove(7));
  EXPECT_EQ(gems->Amount(), 5);
  EXPECT_EQ(refusals, 1);
  EXPECT_TRUE(ops().empty()) << "a refused spend changes nothing";
  EXPECT_FALSE(gems->CanAfford(6));
  EXPECT_TRUE(gems->CanAfford(5));
  EXPECT_TRUE(gems->Remove(5));
  EXPECT_EQ(gems->Amount(), 0);
  EXPECT_EQ(refusals, 1);

  gems->SetAmount(4);
  gems->Reset();
  EXPECT_EQ(gems->Amount(), 0) << "Reset spends everything";
}

// Signs and the ends of the int range: currencies stay in [0, INT_MAX], other counted objects
// clamp into the int range instead of wrapping.
TEST_F(CountedObjectTest, AddAndRemoveKeepSignRulesAndClampAtTheEnds) {
  struct Case {
    const char* name;
    bool currency;
    int start;
    bool add;  // else Remove
    int by;
    int expected;
    bool returns;
  };
  const Case cases[] = {
      {"currency ignores a negative gain", true, 10, true, -3, 10, true},
      {"currency ignores a negative spend", true, 10, false, -3, 10, true},
      {"stat subtracts a negative gain", false, 10, true, -3, 7, true},
      {"stat adds a negative removal", false, 10, false, -3, 13, true},
      {"currency gain past INT_MAX", true, INT_MAX - 1, true, 5, INT_MAX, true},
      {"currency huge reward twice", true, INT_MAX, true, INT_MAX, INT_MAX, true},
      {"stat gain past INT_MAX", false, INT_MAX, true, 1, INT_MAX, true},
      {"stat loss past INT_MIN", false, INT_MIN + 1, true, -5, INT_MIN, true},
      {"stat removal of INT_MIN", false, 0, false, INT_MIN, INT_MAX, true},
      {"currency spend of INT_MAX from INT_MAX", true, INT_MAX, false, INT_MAX, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CountedObject> o;
    if (c.currency)
      o = Make<Currency>("c");
    else
      o = Make<BasicStat>("s");
    o->SetAmount(c.start);
    EXPECT_EQ(c.add ? o->Add(c.by) : o->Remove(c.by), c.returns);
    EXPECT_EQ(o->Amount(), c.expected);
  }
}

// Listeners that read Amount while the first read sets the object up (the stat's own writer is
// one) must see the loaded amount, not set it up again and again.
TEST_F(CountedObjectTest, TheFirstReadSetsUpOnceEvenWhenListenersReadTheAmount) {
  PlayerPrefs::SetInt("s_deaths", 5);
  auto deaths = Make<BasicStat>("deaths");
  deaths->debug = true;  // the trace shows each store read
  Seen seen;
  seen.Listen(*deaths);
  EXPECT_FALSE(deaths->IsSetup());
  LogCapture log;
  EXPECT_EQ(deaths->Amount(), 5);
  EXPECT_TRUE(deaths->IsSetup());
  std::size_t reads = 0;
  for (const auto& line : log.lines()) reads += line.text.rfind("GetStored: ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(reads, 1u) << "set up once, not again from inside its own change notice";
  EXPECT_EQ(seen.changes, (std::vector<int>{5}));
  EXPECT_EQ(seen.eased, (std::vector<int>{5}));
  deaths->Add(1);
  EXPECT_EQ(*Row("s_deaths"), PrefEntry::Int("s_deaths", 6));
}

// The stat writes its amount as an integer only where the key holds one: a cloud-synced stat
// keeps its text there (an integer would make the next cloud read 0).
TEST_F(CountedObjectTest, TheStatWriterLeavesACloudSyncedValueIntact) {
  auto synced = Make<BasicStat>("synced");
  synced->_cloudSync = true;
  synced->Add(7);
  ASSERT_NE(Row("s_synced"), nullptr);
  EXPECT_EQ(*Row("s_synced"), PrefEntry::String("s_synced", "7"));
  synced.reset();
  Restart();
  auto again = Make<BasicStat>("synced");
  again->_cloudSync = true;
  EXPECT_EQ(again->Amount(), 7);
}

TEST_F(CountedObjectTest, WeightsCompareTheAmountWithTheThreshold) {
  auto gems = Make<Currency>("gems");
  gems->SetAmount(10);
  struct Case {
    AboveOrBelow side;
    float threshold;
    float expected;
  };
  const Case cases[] = {{AboveOrBelow::Above, 9, 2},  {AboveOrBelow::Above, 10, -1}, {AboveOrBelow::Above, 11, -1},
                        {AboveOrBelow::Below, 11, 2}, {AboveOrBelow::Below, 10, -1}, {AboveOrBelow::Below, 9, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(gems->GetWeight(c.side, c.threshold, 2, -1), c.expected)
        << (c.side == AboveOrBelow::Above ? "above " : "below ") << c.threshold;
}

TEST_F(CountedObjectTest, DebugTracesTheStoreTraffic) {
  auto gems = Make<Currency>("gems");
  {
    LogCapture log;
    gems->SetAmount(1);
    EXPECT_TRUE(log.lines().empty()) << "silent unless debug is set";
  }
  auto traced = Make<Currency>("traced");
  traced->debug = true;
  LogCapture log;
  traced->SetAmount(3);
  std::vector<std::string> texts;
  for (const auto& l : log.lines()) texts.push_back(l.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"UpdateValues is before: 0", "GetStored: 0", "UpdateValues is after: 0",
                                             "Setting Amount to : 3", "UpdateStoredAmount Local: 3",
                                             "UpdateStoredAmount: 3"}));
}

TEST_F(CountedObjectTest, TheManagerListsEachObjectOnce) {
  auto gems = Make<Currency>("gems");
  auto eggs = Make<Currency>("eggs");
  CountedObjectManager* m = CountedObjectManager::script();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->CheckIfInited(gems.get()));
  EXPECT_TRUE(m->CheckIfInited(gems.get()));
  EXPECT_FALSE(m->CheckIfInited(eggs.get()));
}

}  // namespace
