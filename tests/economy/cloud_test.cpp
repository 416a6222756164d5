// Cloud-synced counted objects on the desktop system (no cloud store: the text lives in the
// preference store under the same id): the one-time move of a local integer, reads before the
// first scene prepared them, foreign text, and the synced-value core they stand on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EconomyTestUtil.hpp"
#include "economy/Currency.hpp"
#include "economy/PrepareCloud.hpp"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Object.h"
#include "services/cloudprefs/CloudPlayerPrefs.hpp"
#include "services/cloudprefs/CloudPlayerPrefsSettings.hpp"
#include "services/cloudprefs/SyncValueInt_UseServer.hpp"
#include "services/cloudprefs/TypeConversion.hpp"

using namespace plat;
using economytest::EconomyFixture;
namespace cloud = Quillfen::CloudPlayerPrefs;

namespace {

class CloudTest : public EconomyFixture {
 protected:
  std::unique_ptr<Currency> SyncedGems() {
    auto gems = Make<Currency>("gems");
    gems->_cloudSync = true;
    return gems;
  }
  // The first scene's preparation, as the start-up scene does it.
  void Prepare(CountedObject& c) {
    CreateObject("PrepareCloud")->AddComponent<PrepareCloud>(std::vector<CountedObject*>{&c});
  }
};

TEST_F(CloudTest, AnOldIntegerMovesIntoTheSyncedTextOnceAndStays) {
  PlayerPrefs::SetInt("co_gems", 120);
  auto gems = SyncedGems();
  Prepare(*gems);
  EXPECT_TRUE(gems->IsCloudSyncStarted());
  EXPECT_EQ(*Row("co_gems"), PrefEntry::String("co_gems", "120"));
  EXPECT_EQ(gems->Amount(), 120);

  cloud::CloudPlayerPrefsSettings* settings = cloud::CloudPlayerPrefs::script()->GetSettings();
  ASSERT_NE(settings, nullptr);
  cloud::SyncValue* registered = settings->GetValueById("co_gems");
  ASSERT_NE(registered, nullptr) << "registered with the system's settings";
  EXPECT_EQ(registered->GetValue(), "120");

  gems->Add(5);
  EXPECT_EQ(*Row("co_gems"), PrefEntry::String("co_gems", "125"));

  // Next launch: the key holds text, so there is nothing to move and nothing is written.
  gems.reset();
  Restart();
  auto again = SyncedGems();
  ops().clear();
  again->InitializeCloud();
  again->InitializeCloud();
  EXPECT_TRUE(ops().empty());
  EXPECT_EQ(again->Amount(), 125);
}

// The first scene prepares synced objects before anything reads them; a read that comes first
// prepares the object itself and gives the same result.
TEST_F(CloudTest, AReadBeforeThePreparationPreparesFirst) {
  PlayerPrefs::SetInt("co_gems", 30);
  auto gems = SyncedGems();
  EXPECT_EQ(gems->GetStoredAmount(), 30);
  EXPECT_TRUE(gems->IsCloudSyncStarted());
  EXPECT_EQ(*Row("co_gems"), PrefEntry::String("co_gems", "30"));

  auto eggs = Make<Currency>("eggs");
  eggs->_cloudSync = true;
  eggs->SetAmount(2);  // a write first
  EXPECT_EQ(*Row("co_eggs"), PrefEntry::String("co_eggs", "2"));
  Prepare(*eggs);
  EXPECT_EQ(eggs->Amount(), 2) << "the later preparation changes nothing";
}

TEST_F(CloudTest, ForeignTextReadsAsZeroWithoutFailing) {
  struct Case {
    const char* text;
    int amount;
  };
  const Case cases[] = {{"", 0}, {"abc", 0}, {"1.5", 0}, {"99999999999", 0}, {"12 gems", 12}, {"-20", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(cloud::TypeConversion::GetInt(c.text), c.amount);
  }
  PlayerPrefs::SetString("co_gems", "not a number");
  auto gems = SyncedGems();
  EXPECT_EQ(gems->Amount(), 0);
}

TEST_F(CloudTest, AValueFromTheServerReplacesTheLocalOneAndReloadsTheAmount) {
  auto gems = SyncedGems();
  gems->SetAmount(10);
  economytest::Seen seen;
  seen.Listen(*gems);
  cloud::SyncValue* value = cloud::CloudPlayerPrefs::script()->GetSettings()->GetValueById("co_gems");
  ASSERT_NE(value, nullptr);
  value->ResolveValue("10");
  EXPECT_TRUE(seen.changes.empty()) << "the same value: nothing happens";
  value->ResolveValue("17");
  EXPECT_EQ(*Row("co_gems"), PrefEntry::String("co_gems", "17"));
  EXPECT_EQ(gems->Amount(), 17);
  EXPECT_EQ(seen.changes, (std::vector<int>{17}));
}

TEST_F(CloudTest, AnUnknownIdIsReportedThroughTheManager) {
  cloud::CloudPlayerPrefsSettings* settings = cloud::CloudPlayerPrefs::script()->GetSettings();
  ASSERT_NE(settings, nullptr);
  LogCapture log;
  EXPECT_EQ(settings->GetValueById("nothing_here"), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("'nothing_here' sync value was not found"));
}

// The wipe at start-up is a debugging aid: off in the shipped settings; when set it runs once,
// after onSync, with a warning.
TEST_F(CloudTest, TheStartUpWipeRunsOnlyWhenAskedAndOnce) {
  const auto* shipped = Assets::Load<cloud::CloudPlayerPrefsSettings>(content::kCloudPrefsSettingsAsset);
  ASSERT_NE(shipped, nullptr);
  EXPECT_FALSE(shipped->DeleteDataOnStartup());

  auto settings = std::make_unique<cloud::CloudPlayerPrefsSettings>();
  settings->_deleteDataOnStartup = true;
  cloud::CloudPlayerPrefsSettings* wipe = settings.get();
  engine->RegisterTemplate("CloudPlayerPrefs", [this, wipe](Object& root) {
    auto& m = root.AddComponent<cloud::CloudPlayerPrefs>();
    m._settings = wipe;
    m._systemDesktop = engine->LoadTemplate("CloudPlayerPrefsSystemDekstop");
  });
  PlayerPrefs::SetInt("co_gems", 3);
  LogCapture log;
  cloud::CloudPlayerPrefsSystemAbstract* system = cloud::CloudPlayerPrefs::native();
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(system->DeleteAllDataWasRun());
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(log.ContainsSubstring("Deleting every stored preference at start-up"));
  PlayerPrefs::SetInt("co_gems", 4);
  system->DispatchOnSynced();
  EXPECT_EQ(*Row("co_gems"), PrefEntry::Int("co_gems", 4)) << "only the first sync of a run wipes";
}

}  // namespace
