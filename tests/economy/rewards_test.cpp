// Reward bundles: currency lines, collection splits that never give more than the drawn total,
// one draw per process paid out by GiveReward, and bundles read from their authored records.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../common/ScratchAssets.hpp"
#include "EconomyTestUtil.hpp"
#include "content/Catalogue.hpp"
#include "economy/ContentSet.hpp"
#include "economy/CountedObjectCollection.hpp"
#include "economy/Currency.hpp"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using namespace plat;
using economytest::EconomyFixture;

namespace {

// A collection whose members the test picks by hand. It holds plain pointers; the currencies
// belong to the fixture.
class TestCollection : public CountedObjectCollection {
 public:
  std::vector<Currency*> members;
  std::vector<Currency*> GetCollectionArray() override { return members; }
};

class RewardsTest : public EconomyFixture {
 protected:
  RewardsTest() {
    for (const char* id : {"red", "green", "blue"}) {
      currencies.push_back(Make<Currency>(id));
      // The pointer stays valid as `currencies` grows, because the vector moves the unique_ptrs
      // and not the currencies themselves.
      collection.members.push_back(currencies.back().get());
    }
  }
  // Takes the scripted source out of the engine's shared generator, so that no later test draws
  // from it.
  ~RewardsTest() override { EngineRandom().SetSource(nullptr); }

  // Queues the values in the order they will be drawn and hands the source to the engine. The
  // returned reference is for counting what is left and must not be used once another source is
  // set.
  ScriptedRandomSource& Script(const std::vector<int>& ints) {
    auto s = std::make_unique<ScriptedRandomSource>();
    for (int v : ints) s->QueueInts({v});
    ScriptedRandomSource& ref = *s;
    EngineRandom().SetSource(std::move(s));
    return ref;
  }
  // Turns items into sorted pairs of id and amount, so a comparison does not depend on the order
  // of the shares. Two items of one currency stay two entries, and an item without a reward shows
  // as "?".
  static std::vector<std::pair<std::string, int>> Given(const std::vector<ContentItem>& items) {
    std::vector<std::pair<std::string, int>> out;
    for (const ContentItem& i : items) out.emplace_back(i.reward ? i.reward->saveId : "?", i.amount);
    std::sort(out.begin(), out.end());
    return out;
  }

  // Owns what `collection` points to. Index 0 is red, 1 is green and 2 is blue, which is also the
  // order the member draws count in.
  std::vector<std::unique_ptr<Currency>> currencies;
  TestCollection collection;
};

// Draw order: the total, the number of shares, then per share the member and (all but the last)
// its amount. Always picking the first remaining member keeps the cases readable.
TEST_F(RewardsTest, ACollectionSplitNeverGivesMoreThanItsTotal) {
  struct Case {
    const char* name;
    std::vector<int> draws;
    std::vector<std::pair<std::string, int>> given;
  };
  // First case: total 10, 3 shares. Draw 0 picks red, which gets 4; draw 0 then picks green from
  // the two left, which gets 2; the last 0 picks blue, which takes the rest, 10 - 4 - 2 = 4.
  // Members already picked drop out, so no more than three shares are possible. With no shares at
  // all, the drawn total of 8 is given to nobody.
  const std::vector<Case> cases = {
      {"total 10 in three shares", {10, 3, 0, 4, 0, 2, 0}, {{"blue", 4}, {"green", 2}, {"red", 4}}},
      {"total 2 in three shares: the last is empty", {2, 3, 0, 1, 0, 1, 0}, {{"green", 1}, {"red", 1}}},
      // Only one unit for three shares: the second share has nothing left to take (no draw).
      {"total 1 in three shares", {1, 3, 0, 1, 0, 0}, {{"red", 1}}},
      {"total 0 in two shares", {0, 2, 0, 0}, {}},
      {"more shares than members are capped", {6, 5, 0, 1, 0, 2, 0}, {{"blue", 3}, {"green", 2}, {"red", 1}}},
      {"no shares", {8, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandomSource& script = Script(c.draws);
    CollectionContentSetItem line;
    line.collection = &collection;
    line.minGiven = 0;
    line.maxGiven = 20;
    // The split range reaches from 0 to 6, so the scripted share counts of 0 and of 5, more than
    // there are members, both lie inside it.
    line.minItemSplit = 0;
    line.maxItemSplit = 6;
    const std::vector<ContentItem> items = line.GetContentItems();
    EXPECT_EQ(Given(items), c.given);
    EXPECT_EQ(script.IntsLeft(), 0u) << "every scripted draw was made, and no other";
  }
}

TEST_F(RewardsTest, ACurrencyLineGivesItsDrawOrNothing) {
  CountedObjectContentSetItem line;
  line.countedObject = currencies[0].get();
  line.minGiven = 0;
  line.maxGiven = 5;
  // One value for each of the two GetContentItems calls below: a line draws anew each time it is
  // asked, and it is the bundle that remembers a result.
  Script({3, 0});
  const auto first = line.GetContentItems();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].amount, 3);
  EXPECT_EQ(first[0].reward, currencies[0].get());
  EXPECT_TRUE(line.GetContentItems().empty()) << "a draw of 0 gives no item";
}

// The bundle draws once per process: a second payout repeats the same list.
TEST_F(RewardsTest, ABundleDrawsOnceAndPaysOutOnGiveReward) {
  ContentSet bundle;
  CountedObjectContentSetItem gems;
  gems.countedObject = currencies[0].get();
  gems.minGiven = 5;
  gems.maxGiven = 10;
  // The line is copied into the bundle, so it has to be complete by now; later changes to `gems`
  // would not reach it.
  bundle._countedObjectContent = {gems};
  CollectionContentSetItem split;
  split.collection = &collection;
  split.minGiven = 4;
  split.maxGiven = 9;
  split.minItemSplit = 1;
  split.maxItemSplit = 3;
  bundle._collectionContent = {split};
  // Counts lines, not currencies: the collection line is one possible reward although it can pay
  // out three currencies.
  ASSERT_EQ(bundle.GetPossibleRewards().size(), 2u);
  EXPECT_EQ(bundle.GetPossibleRewards()[0], &bundle._collectionContent[0]) << "collection lines first";

  {
    LogCapture log;
    EXPECT_EQ(bundle.GetRewardedContent(), nullptr);
    EXPECT_TRUE(log.Contains("You should probably run GiveReward first"));
  }
  // Collection: total 6 in 2 shares (green 2, then red the remaining 4); gems: 7.
  Script({6, 2, 1, 2, 0, 7});
  LogCapture log;
  const std::vector<ContentItem>& items = bundle.GiveReward();
  // The range of the collection line, minGiven 4 to maxGiven 9, appears in the log.
  EXPECT_TRUE(log.Contains("4/9"));
  EXPECT_EQ(Given(items), (std::vector<std::pair<std::string, int>>{{"green", 2}, {"red", 4}, {"red", 7}}));
  // Red is paid by both lines: 4 from the split and 7 from its own line. The two items are not
  // merged in the list, but both reach the balance.
  EXPECT_EQ(currencies[0]->Amount(), 11);
  EXPECT_EQ(currencies[1]->Amount(), 2);
  EXPECT_EQ(currencies[2]->Amount(), 0);
  ASSERT_NE(bundle.GetRewardedContent(), nullptr);
  EXPECT_EQ(Given(*bundle.GetRewardedContent()), Given(items));

  bundle.GiveReward();  // no further draws are scripted: none are made
  // The second payout adds the same 4 + 7 to red again, so 11 becomes 22.
  EXPECT_EQ(currencies[0]->Amount(), 22);
}

TEST_F(RewardsTest, TheCollectionFindsMembersByIdAndType) {
  // The lookup goes by the full id, which for a currency is "co_" followed by its saveId.
  EXPECT_EQ(collection.GetCountedObjectById("co_green"), currencies[1].get());
  LogCapture log;
  EXPECT_EQ(collection.GetCountedObjectById("co_purple"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(collection.GetAsType<Currency>().size(), 3u);
  // Currency also counts as a SpendableCountedObject, so the filter by base type finds all three.
  EXPECT_EQ(collection.GetAsTypeList<SpendableCountedObject>().size(), 3u);
}

// An authored bundle, read from its record in a scratch assets root.
TEST_F(RewardsTest, ABundleReadsItsLinesFromItsRecord) {
  ScratchAssets scratch("economy");
  const auto write = [&](const std::string& name, const std::string& json) { scratch.Write(name, json); };
  write("Gold", R"({"type":"Currency","fields":{"saveId":"gold"}})");
  write("Bundle", R"({"type":"ContentSet","fields":{"_countedObjectContent":[
      {"countedObject":{"asset":"Gold"},"minGiven":2,"maxGiven":3}, 7]}})");
  // The record's "type" names are resolved through the catalogue, so it has to be registered
  // before the bundle is loaded.
  content::RegisterCatalogue(plat::Engine::Current());
  LogCapture log;
  ContentSet* bundle = Assets::Load<ContentSet>("Bundle");
  ASSERT_NE(bundle, nullptr);
  ASSERT_EQ(bundle->_countedObjectContent.size(), 1u) << "the malformed entry is reported and skipped";
  // The error is for the bare 7 in the list, which is no object; the good line beside it still
  // loads.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  const CountedObjectContentSetItem& line = bundle->_countedObjectContent[0];
  // The asset reference and a direct load yield the same object, which is why the payout below can
  // be read from Assets::Load.
  EXPECT_EQ(line.countedObject, Assets::Load<Currency>("Gold"));
  EXPECT_EQ(line.minGiven, 2);
  EXPECT_EQ(line.maxGiven, 3);
  Script({2});
  bundle->GiveReward();
  EXPECT_EQ(Assets::Load<Currency>("Gold")->Amount(), 2);
}

}  // namespace
