// Localization: lookups and their fallbacks, the start language, switching and remembering it, the
// change notification, broken tables and codes that try to be paths, fonts per language.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/loc/Loc.h"
#include "platform/loc/LocalizedString.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Fonts.h"
#include "platform/scene/Engine.h"

using namespace plat;

namespace {

// Gives each test an engine, empty in-memory prefs and a temporary directory with two usable
// tables and a broken one ("xx", whose terms are an array). Loc is driven through static calls, so
// the destructor has to undo the directory and locale overrides or they would reach the next test.
class LocTest : public ::testing::Test {
 public:
  LocTest() {
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
    std::filesystem::create_directories(dir);
    Write("en",
          R"({"language": "English", "code": "en", "terms": {"Greeting/Hello": "Hello", "Only/En": "English only"}})");
    Write("de", R"({"language": "Deutsch", "code": "de", "font": "Noto Sans", "terms": {"Greeting/Hello": "Hallo"}})");
    Write("xx", R"({"language": "Broken", "terms": ["not", "a", "table"]})");
    Loc::SetTablesDirectory(dir.string());
    // With no device locale to match, the start language falls to English, so the tests do not
    // depend on the machine's own language.
    Loc::SetDeviceLocales(std::vector<std::string>{});
  }
  ~LocTest() override {
    Loc::SetTablesDirectory("");
    Loc::SetDeviceLocales(std::nullopt);
    std::filesystem::remove_all(dir);
  }
  void Write(const std::string& code, const std::string& text) { std::ofstream(dir / (code + ".json")) << text; }
  std::size_t Warnings(const LogCapture& log) { return log.Count(LogLevel::Warning); }

  // The process id keeps test processes that run at the same time out of each other's directory,
  // which the destructor deletes whole.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("doorsnake_loc_" + std::to_string(::getpid()));
  Engine engine;
};

TEST_F(LocTest, TranslateFallsBackToTheTermWithOneWarningPerTermAndLanguage) {
  LogCapture log;
  EXPECT_EQ(Loc::Translate(""), "");
  EXPECT_EQ(Loc::Translate("Greeting/Hello"), "Hello");
  EXPECT_EQ(Warnings(log), 0u);

  EXPECT_EQ(Loc::Translate("Missing/Term"), "Missing/Term");
  EXPECT_EQ(Loc::Translate("Missing/Term"), "Missing/Term");
  EXPECT_EQ(Warnings(log), 1u) << "once per term";
  EXPECT_TRUE(log.ContainsSubstring("Missing/Term"));

  ASSERT_TRUE(Loc::SetLanguage("de"));
  EXPECT_EQ(Loc::Translate("Greeting/Hello"), "Hallo");
  EXPECT_EQ(Loc::Translate("Only/En"), "Only/En") << "no silent fall back to English text";
  EXPECT_EQ(Loc::Translate("Missing/Term"), "Missing/Term");
  // One warning from the English part plus two in German, for Only/En and Missing/Term. The
  // repeated English lookup added none.
  EXPECT_EQ(Warnings(log), 3u) << "the same term warns again in another language";
  EXPECT_EQ(LocalizedString("Greeting/Hello").Get(), "Hallo");
  EXPECT_EQ(LocalizedString().Get(), "");
}

TEST_F(LocTest, TheStartLanguageIsTheStoredOneThenTheFirstDeviceLocaleWithATableThenEnglish) {
  // In the second row neither "pt" nor "fr-CA" has a table, so the search goes on to "de-DE",
  // which is cut down to "de". "DE_de.UTF-8" shows that letter case, the underscore and the
  // encoding do not matter.
  struct Case {
    const char* name;
    const char* stored;  // nullptr: nothing stored
    std::vector<std::string> device;
    const char* code;
  } cases[] = {
      {"stored", "de", {"en-US"}, "de"},
      {"stored without a table", "pt", {"fr-CA", "de-DE"}, "de"},
      {"device locale with region and encoding", nullptr, {"DE_de.UTF-8"}, "de"},
      {"nothing known", nullptr, {"es", "it"}, "en"},
      {"no device locales", nullptr, {}, "en"},
      {"a stored path is no code", "../en", {}, "en"},
  };
  for (const Case& c : cases) {
    // Clears the code stored by the previous row; rows with nullptr rely on finding nothing.
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetString(Loc::kLanguageKey, c.stored);
    Loc::SetDeviceLocales(c.device);
    // Makes Loc choose its start language again, so prefs and locales have to be in place before
    // it.
    Loc::Reset();
    EXPECT_EQ(Loc::CurrentCode(), c.code) << c.name;
  }
}

TEST_F(LocTest, SetLanguageRemembersWhenAskedAndAnnouncesRealChangesAndForcedReloads) {
  int changes = 0;
  LifetimeToken token;
  Loc::OnLanguageChanged().Subscribe(Owner(token), ListenerKey("changes"), [&] { ++changes; });
  EXPECT_EQ(Loc::CurrentLanguage(), "English");

  ASSERT_TRUE(Loc::SetLanguage("de", false));
  EXPECT_EQ(Loc::CurrentCode(), "de");
  EXPECT_EQ(Loc::CurrentLanguage(), "Deutsch");
  EXPECT_FALSE(PlayerPrefs::HasKey(Loc::kLanguageKey));
  EXPECT_EQ(changes, 1);

  // The language is already German, so nothing is announced, yet this call still stores the code
  // that the earlier call with false left out.
  ASSERT_TRUE(Loc::SetLanguage("de"));
  EXPECT_EQ(PlayerPrefs::GetString(Loc::kLanguageKey), "de");
  EXPECT_EQ(changes, 1) << "no change, no notice";

  // A forced reload reads the table again and always announces.
  Write("de", R"({"language": "Deutsch", "code": "de", "terms": {"Greeting/Hello": "Guten Tag"}})");
  // The rewritten file has no effect yet: the table loaded earlier stays in use until the forced
  // reload.
  EXPECT_EQ(Loc::Translate("Greeting/Hello"), "Hallo");
  ASSERT_TRUE(Loc::SetLanguage("de", true, true));
  EXPECT_EQ(Loc::Translate("Greeting/Hello"), "Guten Tag");
  EXPECT_EQ(changes, 2);

  // Codes without a table, broken tables and path-like codes change nothing.
  LogCapture log;
  for (const char* code : {"fr", "xx", "../de", "de/../en", ""}) {
    EXPECT_FALSE(Loc::SetLanguage(code)) << code;
    EXPECT_EQ(Loc::CurrentCode(), "de") << code;
  }
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(PlayerPrefs::GetString(Loc::kLanguageKey), "de");
  EXPECT_TRUE(log.ContainsSubstring("xx.json is not a table"));
}

// "de" names a font in its table, "en" has a table without one, and "zh" has no table here, so the
// last two get the platform's family for their script.
TEST_F(LocTest, FontsComeFromTheTableElseFromThePlatformChoice) {
  EXPECT_EQ(Loc::FontFor("de"), "Noto Sans");
  EXPECT_EQ(Loc::FontFor("en"), std::string(kLatinFontFamily));
  EXPECT_EQ(Loc::FontFor("zh"), std::string(kCjkFontFamily));
}

// Runs without the LocTest fixture, so the tables written there play no part. The empty prefs keep
// a stored code from choosing another language before English is checked.
TEST(LocShippedTables, EnglishIsThereAndNamesItself) {
  Engine engine;
  Loc::SetTablesDirectory("");
  Loc::SetDeviceLocales(std::vector<std::string>{});
  PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
  ASSERT_TRUE(Loc::HasLanguage("en"));
  EXPECT_EQ(Loc::CurrentLanguage(), "English");
  EXPECT_EQ(Loc::Translate("Toast/NoInternet"), "No internet connection");
  Loc::SetDeviceLocales(std::nullopt);
}

}  // namespace
