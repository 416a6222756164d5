// The counted objects the game ships: their kinds, keys and ease settings, no cloud sync on any
// stat, and graphics for both currencies; everything loads without a report.
#include <gtest/gtest.h>

#include "EconomyTestUtil.hpp"
#include "content/Catalogue.hpp"
#include "economy/BasicStat.hpp"
#include "economy/CountedObjectGraphics.hpp"
#include "economy/Currency.hpp"
#include "economy/PeakStat.hpp"
#include "platform/core/Log.h"

using namespace plat;

namespace {

TEST(ShippedEconomyAssets, LoadWithTheirKeysAndSettings) {
  Engine engine;
  // Starts from an empty asset store, so each record is really read while the log is being
  // captured.
  Assets::Clear();
  content::RegisterCatalogue(plat::Engine::Current());
  // Opened before the first load; the two counts at the end cover every asset this test reads.
  LogCapture log;
  struct Case {
    const char* asset;
    const char* id;
    bool currency;
  };
  // Ids carry a prefix for their kind: "co_" for the currencies and "s_" for the stats.
  const Case cases[] = {{content::kGemsAsset, "co_gems", true},
                        {content::kEggsAsset, "co_eggs", true},
                        {content::kScoreAsset, "s_score", false},
                        {content::kDeathsAsset, "s_deaths", false},
                        {content::kGamesPlayedAsset, "s_games_played", false},
                        {content::kRevivesUsedAsset, "s_revives_used", false},
                        {content::kLevelsEnteredAsset, "s_levels_entered", false},
                        {content::kSameDoorExitsAsset, "s_same_door_exits", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    // Loaded through the common base type, so one loop serves both kinds; the dynamic_cast below
    // then tells currencies from stats.
    CountedObject* o = Assets::Load<CountedObject>(c.asset);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetId(), c.id);
    EXPECT_EQ(dynamic_cast<Currency*>(o) != nullptr, c.currency);
    EXPECT_TRUE(o->_isPersistent);
    // Only stats are held to this; the test makes no demand on the cloud setting of the
    // currencies.
    if (!c.currency) {
      EXPECT_FALSE(o->_cloudSync) << "stats are never cloud-synced";
    }
  }
  EXPECT_NE(Assets::Load<PeakStat>(content::kScoreAsset), nullptr);
  // The peak is stored under a key of its own, "p_" in front of the stat's id, so it does not
  // overwrite the current score.
  EXPECT_EQ(Assets::Load<PeakStat>(content::kScoreAsset)->GetPeakSaveId(), "p_s_score");

  // Gems count up in one second whatever the gain; eggs and the score keep 0.2 s per unit.
  const Currency* gems = Assets::Load<Currency>(content::kGemsAsset);
  EXPECT_FALSE(gems->easeBasedOnChangeAmount);
  EXPECT_FLOAT_EQ(gems->easeSpeed, 1);
  EXPECT_EQ(gems->overlayIfCantAfford, content::kCannotAffordGemsOverlay);
  // Here the easing depends on the size of the change, unlike for gems, so easeSpeed is a time per
  // unit and not for the whole count.
  EXPECT_TRUE(Assets::Load<Currency>(content::kEggsAsset)->easeBasedOnChangeAmount);
  EXPECT_FLOAT_EQ(Assets::Load<Currency>(content::kEggsAsset)->easeSpeed, 0.2f);

  for (auto [graphicsAsset, currencyAsset] : {std::pair{content::kGemsGraphicsAsset, content::kGemsAsset},
                                              std::pair{content::kEggsGraphicsAsset, content::kEggsAsset}}) {
    SCOPED_TRACE(graphicsAsset);
    const CountedObjectGraphics* g = Assets::Load<CountedObjectGraphics>(graphicsAsset);
    ASSERT_NE(g, nullptr);
    // Compares pointers: the graphics must refer to the very object that a load by name returns,
    // not to an equal copy.
    EXPECT_EQ(g->countedObject, Assets::Load<CountedObject>(currencyAsset));
    EXPECT_NE(g->icon40, nullptr);
    EXPECT_NE(g->icon80, nullptr);
    EXPECT_NE(g->icon160, nullptr);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  // Lets go of the loaded assets while the local engine still exists, and leaves none behind for
  // later tests.
  Assets::Clear();
}

}  // namespace
