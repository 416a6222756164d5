// Prices and purchases paid with in-game currency: stepping costs stored per purchase, refusals that
// charge nothing, exchanges, single purchases kept in the synced store, shop items, and the
// purchase records the game ships.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "PurchaseTestUtil.hpp"
#include "content/Catalogue.hpp"
#include "content/EconomyContent.hpp"
#include "economy/InGameShopItem.hpp"
#include "economy/PersistentInGameShopItem.hpp"
#include "economy/SinglePurchaseInfo.hpp"
#include "economy/SkinPurchase.hpp"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/cloudprefs/CloudPlayerPrefs.hpp"
#include "services/cloudprefs/CloudPlayerPrefsSettings.hpp"
#include "services/cloudprefs/SyncValueBoolean_TrueOverFalse.hpp"

using namespace plat;
using economytest::Counter;
using economytest::PurchaseFixture;
namespace cloud = Quillfen::CloudPlayerPrefs;

namespace {

// Adds counters for refused spends. Each listener shares ownership of its counter, so the vector
// may grow without moving a count that a listener still writes to. The subscriptions are tied to
// the token.
class PricesTest : public PurchaseFixture {
 protected:
  // Counts the refusals a currency raises (its overlay path).
  int RefusalsOf(Currency& c) {
    // Held through a shared pointer because the listener outlives this call; the caller gets back
    // an index to pass to Refused.
    auto count = std::make_shared<int>(0);
    c.OnCannotAfford.Subscribe(Owner(token), ListenerKey("refused"), [count](CountedObject&) { ++*count; });
    refusals.push_back(count);
    return static_cast<int>(refusals.size()) - 1;
  }
  int Refused(int index) const { return *refusals[static_cast<std::size_t>(index)]; }

  LifetimeToken token;
  std::vector<std::shared_ptr<int>> refusals;
};

TEST_F(PricesTest, ASteppingPriceRisesWithEachPurchaseAndStartsOverWhenReset) {
  struct Reset {
    const char* name;
    std::function<void(StepPurchaseInfo&)> reset;
  };
  const Reset resets[] = {{"the price's ResetStep", [](StepPurchaseInfo& p) { p._price.ResetStep(); }},
                          {"the purchase's ResetPrice", [](StepPurchaseInfo& p) { p.ResetPrice(); }}};
  for (const Reset& r : resets) {
    SCOPED_TRACE(r.name);
    Currency* gems = Gems(100);
    auto revive = Stepping(gems, 10, 5);
    // The step is stored under a key that both passes share, so it is put back to 0 before the
    // first cost is checked.
    revive->ResetPrice();
    struct Purchase {
      int cost;
      int gemsLeft;
    };
    // The cost is the base plus the rate times the step: 10 + 5 x 0, then 10 + 5 x 1, then 10 + 5
    // x 2. From 100 gems that leaves 90, 75 and 55.
    const Purchase purchases[] = {{10, 90}, {15, 75}, {20, 55}};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(revive->GetPrice()->GetCostAmount(), purchases[i].cost);
      EXPECT_EQ(revive->GetPrice()->GetFormattedPrice(), std::to_string(purchases[i].cost));
      EXPECT_TRUE(revive->Buy());
      EXPECT_EQ(gems->Amount(), purchases[i].gemsLeft);
      // The stored step counts completed purchases, so it reads 1 after the first one.
      EXPECT_EQ(*Row("revive_co_gems_step"), PrefEntry::Int("revive_co_gems_step", i + 1));
    }
    r.reset(*revive);
    EXPECT_EQ(revive->_price.CurrentStep(), 0);
    EXPECT_EQ(revive->GetPrice()->GetCostAmount(), 10);
  }
}

// The step lives in the preference store under a key per purchase id and currency.
TEST_F(PricesTest, TheStepSurvivesARestartAndBelongsToItsIdAndCurrency) {
  {
    // Two purchases cost 10 + 15, so 75 gems and step 2 are what the store must bring back. The
    // inner block ends the purchase's life before the currency it points to is dropped.
    auto revive = Stepping(Gems(100), 10, 5);
    EXPECT_TRUE(revive->Buy());
    EXPECT_TRUE(revive->Buy());
  }
  // The currencies are dropped before the restart, so the amounts read afterwards can come only
  // from the store.
  kept.clear();
  Restart();
  Currency* gems = Keep<Currency>("gems");
  EXPECT_EQ(gems->Amount(), 75);
  auto revive = Stepping(gems, 10, 5);
  EXPECT_EQ(revive->_price.CurrentStep(), 2);
  EXPECT_EQ(revive->GetPrice()->GetCostAmount(), 20);
  // The key joins purchase id and currency id, as in "revive_co_gems_step". Changing either one
  // leads to a key with no stored step, and the cost is the base 10 again.
  EXPECT_EQ(Stepping(gems, 10, 5, "shop")->GetPrice()->GetCostAmount(), 10) << "another id";
  EXPECT_EQ(Stepping(Keep<Currency>("eggs"), 10, 5)->GetPrice()->GetCostAmount(), 10) << "another currency";
}

TEST_F(PricesTest, AFailedPaymentLeavesTheStep) {
  Currency* gems = Gems(12);
  const int refused = RefusalsOf(*gems);
  auto revive = Stepping(gems, 10, 5);
  Counter bought;
  bought.Listen(revive->OnBuy);
  EXPECT_TRUE(revive->Buy());
  ASSERT_EQ(gems->Amount(), 2);
  // Clears the writes of the successful purchase, so the empty list below speaks for both failed
  // attempts.
  ops().clear();

  EXPECT_FALSE(revive->Buy()) << "15 gems asked, 2 owned";
  EXPECT_EQ(Refused(refused), 0) << "Buy checks before it pays: no refusal path";
  // Paying straight through the price skips the check that Buy makes first, so the currency itself
  // refuses and raises OnCannotAfford. The step must move only after a payment that succeeded.
  EXPECT_FALSE(revive->_price.SpendCurrency());
  EXPECT_EQ(Refused(refused), 1) << "a direct payment runs the currency's refusal";
  EXPECT_TRUE(ops().empty()) << "neither the step nor the gems were written";
  EXPECT_EQ(revive->_price.CurrentStep(), 1);
  EXPECT_EQ(gems->Amount(), 2);
  EXPECT_EQ(bought.count, 1);
}

TEST_F(PricesTest, ProgressAffordabilityAndTheRemainderFollowTheOwnedAmount) {
  struct Case {
    const char* name;
    bool currency;
    int owned, amount, stepRate, step;
    float progress;
    int remaining;
    bool canAfford;
  };
  // Progress is the owned amount over the stepped cost, capped at 1: 3 / 12 = 0.25, while 20 / 12
  // becomes 1. A free price has no such ratio: it gives 0 with nothing owned and 1 otherwise, and
  // is affordable either way. Without a currency the price counts as fully met.
  const Case cases[] = {
      {"3 owned of 12", true, 3, 12, 0, 0, 0.25f, 9, false},
      {"20 owned of 12", true, 20, 12, 0, 0, 1, 0, true},
      {"exactly enough", true, 12, 12, 0, 0, 1, 0, true},
      {"nothing owned of a free price", true, 0, 0, 0, 0, 0, 0, true},
      {"some owned of a free price", true, 5, 0, 0, 0, 1, 0, true},
      {"no currency", false, 0, 12, 0, 0, 1, 0, true},
      // The remainder counts from the base amount; progress and affordability from the stepped cost.
      {"15 owned of a price stepped from 10 to 20", true, 15, 10, 10, 1, 0.75f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Currency* gems = Gems(c.owned);
    auto p = Stepping(c.currency ? gems : nullptr, c.amount, c.stepRate, "progress");
    // Rows with a currency share one stored step, so each sets its own, even when it is 0, rather
    // than inheriting the last one.
    if (c.currency) p->_price.SetStep(c.step);
    const Price& price = *p->GetPrice();
    EXPECT_FLOAT_EQ(price.GetProgress(), c.progress);
    EXPECT_EQ(price.AmountRemainingToBuy(), c.remaining);
    EXPECT_EQ(price.CanAfford(), c.canAfford);
    EXPECT_EQ(p->CanAfford(), c.canAfford);
    EXPECT_EQ(p->GetCurrentPriceCurrencyAmount(), c.currency ? c.owned : 0);
  }
}

TEST_F(PricesTest, SteppedCostsAreClampedIntoTheIntRange) {
  struct Case {
    int amount, stepRate, step;
    int cost;
  };
  // The sum must be formed in a wider type and clamped at the end. INT_MAX - 10 + 5000 lies past
  // the top and gives INT_MAX, while 0 - 2 x INT_MAX lies far below the bottom and gives INT_MIN.
  // In plain int the product itself would already overflow.
  const Case cases[] = {
      {10, 5, 3, 25},
      {INT_MAX - 10, 1000, 5, INT_MAX},
      {10, INT_MAX, INT_MAX, INT_MAX},
      {0, -2, INT_MAX, INT_MIN},
  };
  Currency* gems = Gems(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " + " << c.stepRate << " x " << c.step);
    auto p = Stepping(gems, c.amount, c.stepRate);
    p->_price.SetStep(c.step);
    EXPECT_EQ(p->GetPrice()->GetCostAmount(), c.cost);
  }
  auto p = Stepping(gems, 1, 1);
  p->_price.SetStep(INT_MAX);
  p->_price.IncreaseStep();
  EXPECT_EQ(p->_price.CurrentStep(), INT_MAX) << "the step never wraps to negative";
}

// A price or a stepping price with missing pieces works on and says what is missing.
TEST_F(PricesTest, MissingPiecesAreReportedNotDereferenced) {
  Currency* gems = Gems(30);
  LogCapture log;
  SteppingPrice noId("", gems, 10, 5);
  // The key is the id, "_", the currency's id and "_step". A missing part is left out and the
  // separators stay, hence the leading "_" here and the double one in "revive__step" below.
  EXPECT_EQ(noId.GetId(), "_co_gems_step");
  EXPECT_TRUE(noId.SpendCurrency());
  EXPECT_EQ(noId.CurrentStep(), 1) << "still works with the key that starts with \"_\"";
  EXPECT_EQ(gems->Amount(), 20);
  EXPECT_TRUE(log.Contains("_id not set for a SteppingPrice"));
  const std::size_t perAccess = log.Count(LogLevel::Error);
  (void)noId.GetCostAmount();
  EXPECT_GT(log.Count(LogLevel::Error), perAccess) << "reported on every key access";

  log.Clear();
  SteppingPrice noCurrency("revive", nullptr, 10, 5);
  EXPECT_EQ(noCurrency.GetId(), "revive__step");
  EXPECT_EQ(noCurrency.ToString(), "price_");
  // One error for GetId and ToString together: the two calls must not both report the missing
  // currency.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("currency not set for the SteppingPrice \"revive\""));

  // A plain price without a currency is free to afford and charges nothing.
  auto gift = Repeat(nullptr, 40);
  Counter bought;
  bought.Listen(gift->OnBuy);
  EXPECT_EQ(gift->GetPrice()->ToString(), "price_");
  EXPECT_EQ(Repeat(gems, 40)->GetPrice()->ToString(), "price_co_gems");
  // With no currency there is nothing to charge, but the purchase still counts as made: Buy
  // returns true and OnBuy is raised. The gems stay at the 20 left by the payment above.
  EXPECT_TRUE(gift->Buy());
  EXPECT_EQ(bought.count, 1);
  EXPECT_EQ(gems->Amount(), 20);
}

TEST_F(PricesTest, BuyRefusalsChargeNothingAndRaiseNothing) {
  struct Case {
    const char* name;
    int gems;
    std::function<std::unique_ptr<PurchaseInfo>(Currency* gems, Currency* eggs)> make;
  };
  const Case cases[] = {
      {"a repeat purchase short of gems", 49, [](Currency* g, Currency*) { return Repeat(g, 50); }},
      {"an exchange of 2 eggs for 50 gems with 49", 49, [](Currency* g, Currency* e) { return Exchange(g, 50, e, 2); }},
      {"an exchange with nothing to give", 100, [](Currency* g, Currency*) { return Exchange(g, 50, nullptr, 2); }},
      {"a stepped price above the gems", 14,
       [](Currency* g, Currency*) {
         auto p = Stepping(g, 10, 5, "refusal");
         // At step 1 the price is 10 + 5 = 15, one more than the 14 gems owned; at step 0 it would
         // have been affordable.
         p->_price.SetStep(1);
         return p;
       }},
      {"a single purchase already bought", 100,
       [](Currency* g, Currency*) {
         auto p = std::make_unique<SinglePurchaseInfo>();
         p->_purchaseId = "refusal_single";
         p->_price._currency = g;
         p->_price._amount = 10;
         // Marked as bought with plenty of gems left, so the refusal can't be put down to the
         // price.
         p->SetAsBought();
         return p;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Currency* gems = Gems(c.gems);
    Currency* eggs = Keep<Currency>("eggs");
    eggs->SetAmount(3);
    std::unique_ptr<PurchaseInfo> purchase = c.make(gems, eggs);
    const int refused = RefusalsOf(*gems);
    Counter bought;
    bought.Listen(purchase->OnBuy);
    // Preparing a row writes to the store itself, through the amounts, SetStep and SetAsBought.
    // Those writes are cleared so that only what Buy does is judged.
    ops().clear();
    EXPECT_FALSE(purchase->Buy());
    EXPECT_EQ(gems->Amount(), c.gems);
    EXPECT_EQ(eggs->Amount(), 3);
    EXPECT_EQ(bought.count, 0);
    // Buy turns the purchase down before it touches the currency, so the currency's own refusal,
    // and with it the overlay, must not run.
    EXPECT_EQ(Refused(refused), 0);
    EXPECT_TRUE(ops().empty()) << "nothing stored";
  }
}

TEST_F(PricesTest, AnExchangeDeliversOncePerPurchase) {
  Currency* gems = Gems(120);
  Currency* eggs = Keep<Currency>("eggs");
  auto exchange = Exchange(gems, 50, eggs, 1);
  Counter bought;
  bought.Listen(exchange->OnBuy);
  EXPECT_TRUE(exchange->Buy());
  EXPECT_TRUE(exchange->Buy());
  EXPECT_FALSE(exchange->Buy()) << "20 gems left";
  // 120 - 50 - 50 leaves 20, and each completed exchange adds one egg. The third attempt takes no
  // gems and gives no egg.
  EXPECT_EQ(gems->Amount(), 20);
  EXPECT_EQ(eggs->Amount(), 2);
  EXPECT_EQ(bought.count, 2);
}

// The bought state is a synced yes/no under the purchase id: on the desktop, "t" in the store.
TEST_F(PricesTest, ASinglePurchaseIsBoughtOnceAndStaysBought) {
  struct Case {
    const char* id;
    bool startUnlocked;
  };
  for (const Case& c : {Case{"single_plain", false}, Case{"single_unlocked", true}}) {
    SCOPED_TRACE(c.id);
    Currency* gems = Gems(100);
    auto single = std::make_unique<SinglePurchaseInfo>();
    single->_purchaseId = c.id;
    single->_price._currency = gems;
    single->_price._amount = 10;
    single->startUnlocked = c.startUnlocked;
    // GetId carries the prefix "sp_", but the bought state is stored under the bare purchase id,
    // as the row check below shows.
    EXPECT_EQ(single->GetId(), std::string("sp_") + c.id);
    EXPECT_EQ(single->IsBought(), c.startUnlocked);
    EXPECT_EQ(single->CanBuy(), !c.startUnlocked);
    // A record that starts unlocked counts as bought already, so even its first Buy is refused and
    // the 100 gems stay.
    EXPECT_EQ(single->Buy(), !c.startUnlocked);
    EXPECT_TRUE(single->IsBought());
    EXPECT_FALSE(single->Buy()) << "never twice";
    EXPECT_EQ(gems->Amount(), c.startUnlocked ? 100 : 90);
    // Both rows end with "t" in the store, including the unlocked one, for which no purchase went
    // through.
    EXPECT_EQ(*Row(c.id), PrefEntry::String(c.id, "t"));
  }

  // Next launch: a record whose value nobody registers reads the state stored by the last run.
  PlayerPrefs::SetString("single_earlier", "t");
  kept.clear();
  Restart();
  SinglePurchaseInfo earlier;
  earlier._purchaseId = "single_earlier";
  EXPECT_TRUE(earlier.IsBought());
  EXPECT_FALSE(earlier.CanBuy());
  SinglePurchaseInfo never;
  never._purchaseId = "single_never";
  // Capturing starts after `earlier` was read, so the single warning belongs to `never`. Its first
  // look reports and registers the missing value, and the second one finds it there.
  LogCapture log;
  EXPECT_FALSE(never.IsBought());
  EXPECT_FALSE(never.IsBought());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "the missing value is reported once, then registered";
  EXPECT_EQ(Row("single_never"), nullptr) << "a look writes nothing";
}

TEST_F(PricesTest, ASinglePurchaseUsesTheValueItsOwnerRegistered) {
  auto owned = std::make_shared<cloud::SyncValueBoolean_TrueOverFalse>();
  owned->id = "single_owned";
  // Registered before the purchase first asks, so the purchase must pick up this value by its id
  // and not put one of its own in its place.
  cloud::CloudPlayerPrefs::native()->GetGlobalSettings()->AddValue(owned);
  SinglePurchaseInfo single;
  single._purchaseId = "single_owned";
  LogCapture log;
  EXPECT_FALSE(single.IsBought());
  single.SetAsBought();
  // The yes set through the purchase shows in the owner's object: both work on the same value. The
  // log stays empty because nothing was missing.
  EXPECT_TRUE(owned->IsTrue());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(cloud::CloudPlayerPrefs::native()->GetGlobalSettings()->GetValueById("single_owned"), owned.get());
}

TEST_F(PricesTest, ATrueOverFalseValueKeepsAYesFromEitherSide) {
  struct Case {
    const char* local;
    const char* server;
    const char* stored;
    bool synced;
  };
  // A yes on either side wins. onSync is raised just where the stored text changes: "t" against
  // "f" stays "t" and raises nothing, while "true" doesn't read as yes, so it is replaced by "f"
  // and does raise it.
  const Case cases[] = {
      {"f", "t", "t", true},  {"t", "f", "t", false},   {"", "1", "t", true},
      {"f", "f", "f", false}, {"true", "f", "f", true},  // only "1" and "t" read as yes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.local << " vs " << c.server);
    cloud::SyncValueBoolean_TrueOverFalse value;
    value.id = "resolve";
    // The rows share one key, so each writes its own local text before the merge.
    PlayerPrefs::SetString("resolve", c.local);
    Counter synced;
    synced.Listen(value.onSync);
    value.ResolveValue(c.server);
    EXPECT_EQ(PlayerPrefs::GetString("resolve"), c.stored);
    EXPECT_EQ(synced.count, c.synced ? 1 : 0);
    EXPECT_EQ(value.IsTrue(), std::string(c.stored) == "t");
  }
}

// Counts deliveries, so a test can tell an item that was given from one that was merely paid for.
class Item : public InGameShopItem {
 public:
  int given = 0;
  void GiveItem() override { ++given; }
};

// Ownership follows from the delivery count, so giving the item once is what blocks the next
// purchase.
class OwnedItem : public PersistentInGameShopItem {
 public:
  int given = 0;
  bool HasBeenBought() override { return given > 0; }
  void GiveItem() override { ++given; }
};

TEST_F(PricesTest, AShopItemIsGivenOnlyWhenItsPriceWasPaid) {
  Currency* gems = Gems(25);
  const int refused = RefusalsOf(*gems);
  Item item;
  item.price._currency = gems;
  item.price._amount = 20;
  Counter bought;
  bought.Listen(item.OnBuy);
  EXPECT_TRUE(item.Buy());
  EXPECT_FALSE(item.Buy()) << "5 gems left";
  EXPECT_EQ(item.given, 1);
  EXPECT_EQ(bought.count, 1);
  EXPECT_EQ(gems->Amount(), 5);
  // Unlike a purchase's Buy, a shop item goes straight to the payment, so a short currency raises
  // its refusal here. The first Buy took 20 of the 25 gems.
  EXPECT_EQ(Refused(refused), 1) << "a short currency runs its refusal path";

  OwnedItem owned;
  owned.price._currency = gems;
  owned.price._amount = 5;
  EXPECT_TRUE(owned.Buy());
  // Refilled so that the price can't be the reason for the refusal: what stops the second Buy is
  // that the item is already owned.
  gems->SetAmount(100);
  EXPECT_FALSE(owned.CanBuy());
  EXPECT_FALSE(owned.Buy());
  EXPECT_EQ(owned.given, 1);
  EXPECT_EQ(gems->Amount(), 100);

  // With no currency set, the amount of 20 is never charged and the item is given all the same.
  Item gift;  // no currency
  gift.price._amount = 20;
  EXPECT_TRUE(gift.Buy());
  EXPECT_EQ(gift.given, 1);
}

TEST_F(PricesTest, ADuplicateRewardGoesToItsCurrencyOrIsSkipped) {
  Currency* gems = Gems(10);
  SkinPurchase skin;
  skin.duplicateReward = 4;
  skin.duplicateCurrency = gems;
  skin.GiveDuplicateReward();
  EXPECT_EQ(gems->Amount(), 14);
  skin.duplicateCurrency = nullptr;
  LogCapture log;
  // With no currency to pay into, the reward is dropped with one warning, and the gems stay at 10
  // + 4 = 14.
  skin.GiveDuplicateReward();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(gems->Amount(), 14);
}

TEST(ShippedPurchaseAssets, TheEggExchangeAndTheRevivePriceLoadWithTheirSettings) {
  Engine engine;
  Assets::Clear();
  content::RegisterCatalogue(plat::Engine::Current());
  content::RegisterCatalogue(engine);
  LogCapture log;
  auto* exchange = Assets::Load<CurrencyExchangePurchase>(content::kEggExchangeAsset);
  auto* revive = Assets::Load<StepPurchaseInfo>(content::kRevivePurchaseAsset);
  ASSERT_NE(exchange, nullptr);
  ASSERT_NE(revive, nullptr);
  // Compares pointers: the purchase must refer to the very currency object that loading the asset
  // returns, not to another one with the same id.
  EXPECT_EQ(exchange->GetPrice()->GetCurrency(), Assets::Load<Currency>(content::kGemsAsset));
  EXPECT_EQ(exchange->GetPrice()->GetCostAmount(), 50);
  EXPECT_EQ(exchange->givenCurrency, Assets::Load<Currency>(content::kEggsAsset));
  EXPECT_EQ(exchange->amountGiven, 1);
  EXPECT_EQ(revive->GetPrice()->GetCurrency(), Assets::Load<Currency>(content::kGemsAsset));
  // Base and rate are checked rather than the cost, because the cost also depends on the step in
  // the store. With 50 and 50, revives cost 50, then 100, then 150.
  EXPECT_EQ(revive->_price._amount, 50);
  EXPECT_EQ(revive->_price._stepRate, 50);
  EXPECT_EQ(revive->_price.GetId(), "revive_co_gems_step");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace
