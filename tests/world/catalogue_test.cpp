// The room catalogue: chances by difficulty, rarity, distance and shop rules, variants by least use,
// built names and paths, settings by name, analytics ids, reading authored rooms, and the level
// statistics that the chance rules and the removal of doorways read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "../common/ScratchAssets.hpp"
#include "CatalogueFixture.hpp"
#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/ImageIO.h"
#include "platform/scene/Assets.h"
#include "world/BrokenRoomData.hpp"
#include "world/PuzzleRoomData.hpp"
#include "world/PylonRoomData.hpp"
#include "world/RegularRoomData.hpp"
#include "world/RewardRoomData.hpp"
#include "world/RoomCatalogue.hpp"
#include "world/RoomGeneratorSettings.hpp"
#include "world/ShopRoomData.hpp"

using namespace plat;
using namespace catalogue_fixture;
using D = RoomData::Difficulty;
using R = RoomData::RotationSpace;
using Mode = RoomData::LevelMode;

namespace {

// --- Chance ---------------------------------------------------------------------------------------

TEST(RoomChance, RampsByDifficulty) {
  // No room is placed, and a regular room's multiplier is 1, so the results below are the
  // difficulty ramp times the rarity alone.
  StatsFixture f;
  struct Case {
    int n;
    float easy, medium, hard, extreme;
  };
  // Each value is 1 / (1 + distance of n from the difficulty's peak), with peaks at 0 for EASY, 8
  // for MEDIUM, 12 for HARD and 20 for EXTREME. MEDIUM at 5 is 3 away and gives 1/4. Below its
  // entry point a difficulty gives 0, not a small value: MEDIUM at 0 would otherwise be 1/9. The
  // rows sit on both sides of the entry points and on the peaks of HARD and EXTREME.
  const Case cases[] = {
      {0, 1.f, 0.f, 0.f, 0.f},
      {1, 1.f / 2, 1.f / 8, 0.f, 0.f},
      {5, 1.f / 6, 1.f / 4, 0.f, 0.f},  // HARD enters at 6
      {6, 1.f / 7, 1.f / 3, 1.f / 7, 0.f},
      {12, 1.f / 13, 1.f / 5, 1.f, 0.f},
      {14, 1.f / 15, 1.f / 7, 1.f / 3, 0.f},  // EXTREME enters at 15
      {15, 1.f / 16, 1.f / 8, 1.f / 4, 1.f / 6},
      {20, 1.f / 21, 1.f / 13, 1.f / 9, 1.f},
  };
  auto easy = MakeRoom<RegularRoomData>("e", D::EASY);
  auto medium = MakeRoom<RegularRoomData>("m", D::MEDIUM);
  auto hard = MakeRoom<RegularRoomData>("h", D::HARD);
  auto extreme = MakeRoom<RegularRoomData>("x", D::EXTREME);
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    EXPECT_FLOAT_EQ(easy->GetChance(c.n, *f.stats, {}), c.easy);
    EXPECT_FLOAT_EQ(medium->GetChance(c.n, *f.stats, {}), c.medium);
    EXPECT_FLOAT_EQ(hard->GetChance(c.n, *f.stats, {}), c.hard);
    EXPECT_FLOAT_EQ(extreme->GetChance(c.n, *f.stats, {}), c.extreme);
  }
  // 8 is the peak of MEDIUM, where the ramp is 1, so the result is the bare rarity.
  EXPECT_EQ(MakeRoom<RegularRoomData>("r", D::MEDIUM, 0.25f)->GetChance(8, *f.stats, {}), 0.25f) << "rarity multiplies";
  // EASY has its peak at 0, so only the rarity of 0 can make this chance 0: such a room cannot be
  // drawn even at its best moment.
  EXPECT_EQ(MakeRoom<RegularRoomData>("r", D::EASY, 0.f)->GetChance(0, *f.stats, {}), 0.f);
}

// Reward and puzzle rooms are kept apart; the distance is measured in whole map steps to the
// nearest created room of exactly the same class.
TEST(RoomChance, DistanceRule) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, Cell>> placed;  // class, map position
    Cell at;
    float multiplier;
  };
  // Distance is the sum of the steps along both axes, without sign: (10, 9) is 19 away and (-10,
  // 10) is 20. From 20 on the chance doubles, below that it stays as it is. With no room of the
  // class on the map there is nothing to keep apart, and the doubled value applies.
  const Case cases[] = {
      {"nothing placed", {}, {0, 0}, 2},
      {"same class 19 away", {{"reward", {10, 9}}}, {0, 0}, 1},
      {"same class 20 away", {{"reward", {-10, 10}}}, {0, 0}, 2},
      {"the nearest one counts", {{"reward", {30, 0}}, {"reward", {0, -5}}}, {0, 0}, 1},
      {"another class does not count", {{"puzzle", {0, 1}}, {"regular", {1, 0}}}, {0, 0}, 2},
      {"distances count both ways", {{"reward", {-19, 0}}}, {0, 0}, 1},
  };
  auto reward = MakeRoom<RewardRoomData>("reward1");
  auto puzzle = MakeRoom<PuzzleRoomData>("puzzle1");
  auto regular = MakeRoom<RegularRoomData>("room1");
  std::map<std::string, RoomData*> byName = {
      {"reward", reward.get()}, {"puzzle", puzzle.get()}, {"regular", regular.get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New statistics for each case, so rooms placed by one case do not count in the next.
    StatsFixture f;
    for (auto& [name, pos] : c.placed) f.Place(byName[name], pos);
    EXPECT_EQ(reward->GetRoomMultiplier(3, *f.stats, c.at), c.multiplier);
    // At n = 0 an EASY room with rarity 1 has a ramp of 1, so the whole chance equals the
    // multiplier.
    EXPECT_FLOAT_EQ(reward->GetChance(0, *f.stats, c.at), c.multiplier);
  }
  // Puzzle rooms follow the same rule; the other kinds always count 1.
  StatsFixture f;
  f.Place(puzzle.get(), {0, 25});
  // The placed room is 25 steps from (0, 0) and 19 from (0, 6), one position on each side of the
  // limit of 20.
  EXPECT_EQ(puzzle->GetRoomMultiplier(0, *f.stats, {0, 0}), 2);
  EXPECT_EQ(puzzle->GetRoomMultiplier(0, *f.stats, {0, 6}), 1);
  EXPECT_EQ(MakeRoom<RegularRoomData>("a")->GetRoomMultiplier(0, *f.stats, {}), 1);
  EXPECT_EQ(MakeRoom<BrokenRoomData>("b")->GetRoomMultiplier(0, *f.stats, {}), 1);
  EXPECT_EQ(MakeRoom<PylonRoomData>("p")->GetRoomMultiplier(0, *f.stats, {}), 1);
}

// Until a shop exists the multiplier is twice n, so the pull towards a shop grows with every room;
// once one is placed, shops follow the same distance rule as reward and puzzle rooms.
TEST(RoomChance, ShopsArePushedUntilTheFirstShop) {
  auto shop = MakeRoom<ShopRoomData>("shop1");
  StatsFixture f;
  EXPECT_EQ(shop->GetChance(0, *f.stats, {}), 0) << "no shop can be the very first room chosen";
  EXPECT_FLOAT_EQ(shop->GetRoomMultiplier(10, *f.stats, {}), 20);
  // The multiplier 20 meets the EASY ramp of 1/11, giving about 1.82. Chances can exceed 1, so
  // they are weights to compare with each other and not probabilities.
  EXPECT_FLOAT_EQ(shop->GetChance(10, *f.stats, {}), 20.f / 11);
  auto other = MakeRoom<ShopRoomData>("shop2");
  // A different shop room is placed on purpose: the rule goes by class, so "shop2" also holds back
  // "shop1".
  f.Place(other.get(), {0, 5});
  EXPECT_EQ(shop->GetRoomMultiplier(10, *f.stats, {0, 0}), 1) << "with a shop 5 away: the distance rule";
  // From (0, 30) the placed shop is 25 steps away, far enough for the doubled value.
  EXPECT_EQ(shop->GetRoomMultiplier(10, *f.stats, {0, 30}), 2);
}

// --- Variants, names and paths ------------------------------------------------------------------

TEST(RoomVariants, TextForms) {
  // The rotation comes before the flip, and a default part adds nothing, so the plain variant is
  // an empty string and leaves a room's name unchanged.
  const std::pair<Mode, std::string> cases[] = {
      {{R::DEFAULT, false}, ""},
      {{R::ROTATION90, false}, "_rotation90"},
      {{R::ROTATION180, false}, "_rotation180"},
      {{R::ROTATION270, false}, "_rotation270"},
      {{R::DEFAULT, true}, "_flippedx"},
      {{R::ROTATION90, true}, "_rotation90_flippedx"},
  };
  for (auto& [mode, text] : cases) EXPECT_EQ(mode.ToString(), text);
}

TEST(RoomVariants, NamesAndPaths) {
  auto room = MakeRoom<RegularRoomData>("Room12", D::MEDIUM);
  const Mode mode(R::ROTATION90, true);
  // The path is the folder, then the map's name in lower case, the difficulty and the variant. It
  // has to match the name under which the built template is stored, or the room cannot be loaded.
  EXPECT_EQ(room->GetLevelPath(mode), "regular/room12_medium_rotation90_flippedx");
  EXPECT_EQ(room->GetLevelName(nullptr, false), "room12_medium");
  EXPECT_EQ(room->GetLevelName(&mode, true), "room12_medium_rotation90_flippedx.room");
  // This overload uses the given difficulty in place of the room's own, which is MEDIUM here.
  EXPECT_EQ(room->GetLevelName(D::HARD, &mode, false), "room12_hard_rotation90_flippedx");
  EXPECT_EQ(room->GetPathForLevel(&mode, true), "regular/room12_medium_rotation90_flippedx.room");
  EXPECT_EQ(room->GetPathForLevel(D::EXTREME, nullptr, false), "regular/room12_extreme");
  // With a folder in the texture name, the colour map's path keeps both folder and capitals, while
  // the level name uses only the last part, in lower case.
  room->SetRoomTexture("maps/Room12");
  EXPECT_EQ(room->GetLevelTextureName(), "Room12") << "the map's name is the part after the last /";
  EXPECT_EQ(room->GetLevelTexturePath(), "rooms/maps/Room12.png");
  EXPECT_EQ(room->GetLevelPath(Mode()), "regular/room12_medium");

  auto push = MakeRoom<PuzzleRoomData>("P1");
  push->roomType = PuzzleRoomData::PuzzleRoomType::PUSH;
  // The folder names are compared exactly, capitals included, since they become part of the
  // template paths. Puzzle rooms have two folders, chosen by their room type.
  const std::pair<std::unique_ptr<RoomData>, std::string> folders[] = {
      {MakeRoom<RegularRoomData>("x"), "regular"},       {MakeRoom<RewardRoomData>("x"), "Reward"},
      {MakeRoom<PuzzleRoomData>("x"), "puzzle/regular"}, {std::move(push), "puzzle/push"},
      {MakeRoom<BrokenRoomData>("x"), "Broken"},         {MakeRoom<ShopRoomData>("x"), "shop"},
      {MakeRoom<PylonRoomData>("x"), "Pylon"},
  };
  for (auto& [r, folder] : folders) EXPECT_EQ(r->GetFolder(), folder) << r->ClassName();
}

TEST(RoomVariants, LeastUsedFirst) {
  Engine engine;
  auto room = MakeRoom<RegularRoomData>("room1");
  // Every variant once before any twice, whatever the draws.
  std::map<std::string, int> uses;
  // 16 draws over 8 variants: after the first 8 each count must be 1, and after the second 8 each
  // must be 2. This holds for any random sequence, so the draws are not scripted.
  for (int i = 0; i < 16; ++i) {
    ++uses[room->GetRandomLevelWithLowestLowCount().ToString()];
    if (i == 7) {
      EXPECT_EQ(uses.size(), 8u) << "after 8 draws each variant was used once";
    }
  }
  for (auto& [variant, count] : uses) EXPECT_EQ(count, 2) << variant;

  // Counts 2, 1, 1: only the two least used are drawn from, in list order.
  room->levelModes = {Mode(R::DEFAULT, false), Mode(R::ROTATION90, false), Mode(R::ROTATION180, false)};
  room->levelModes[0].loadCount = 2;
  room->levelModes[1].loadCount = 1;
  room->levelModes[2].loadCount = 1;
  EXPECT_EQ(room->GetLowestLoadCount(), 1);
  ASSERT_EQ(room->GetLevelsWithLowestLoadCount().size(), 2u);
  // The script answers the two whole-number draws with 1 and then 0. The first picks index 1 of
  // the two least used, ROTATION90 and ROTATION180, and raises ROTATION180 to 2. The counts are
  // then 2, 1, 2, so the second draw has only ROTATION90 left at index 0.
  EngineRandom().SetSource(
      std::make_unique<ScriptedRandomSource>(std::initializer_list<float>{}, std::initializer_list<int>{1, 0}));
  EXPECT_EQ(room->GetRandomLevelWithLowestLowCount().rotationSpace, R::ROTATION180);
  EXPECT_EQ(room->levelModes[2].loadCount, 2) << "the use is counted";
  EXPECT_EQ(room->GetRandomLevelWithLowestLowCount().rotationSpace, R::ROTATION90) << "now the only least used";
  // Takes the scripted source out again; it holds just the two numbers used above.
  EngineRandom().SetSource(nullptr);

  // Resetting clears the counts and keeps the variants, so a new run starts with an even choice.
  room->ResetRoom();
  for (const Mode& m : room->levelModes) EXPECT_EQ(m.loadCount, 0);
}

TEST(RoomVariants, NoVariantsGiveDefaultWithAnError) {
  Engine engine;
  auto room = MakeRoom<RegularRoomData>("room4", D::EASY, 1, {});
  // An empty list has no lowest count, and the search returns its starting value.
  EXPECT_EQ(room->GetLowestLoadCount(), INT_MAX);
  LogCapture log;
  // The room still gets a usable path, the one without a variant suffix, and the log names the
  // room to mend.
  EXPECT_EQ(room->GetLevelToLoad(), "regular/room4_easy");
  EXPECT_TRUE(log.Contains("Room 'room4' has no variants (levelModes); using DEFAULT"));
}

TEST(RoomVariants, TraceRecordsTheChosenRoom) {
  Engine engine;
  // The process id in the name keeps test processes running side by side from writing to the same
  // file.
  const auto file = std::filesystem::temp_directory_path() / ("doorsnake-roomtrace-" + std::to_string(::getpid()));
  ASSERT_TRUE(Trace::Open(file.string()));
  auto room = MakeRoom<RegularRoomData>("room07", D::HARD, 1, {Mode(R::ROTATION270, true)});
  EXPECT_EQ(room->GetLevelToLoad(), "regular/room07_hard_rotation270_flippedx");
  auto plain = MakeRoom<RegularRoomData>("room08", D::EASY, 1, {Mode()});
  plain->GetLevelToLoad();
  // Closed before the file is read, so that both lines are complete on disk.
  Trace::Close();
  std::ifstream in(file);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  std::filesystem::remove(file);
  const auto a = nlohmann::json::parse(first);
  EXPECT_EQ(a["event"], "RoomChosen");
  EXPECT_EQ(a["room"], "room07");
  // The trace writes the variant without the leading underscore it has in paths, and the plain
  // variant as "default" because its text form is empty.
  EXPECT_EQ(a["variant"], "rotation270_flippedx");
  EXPECT_EQ(a["difficulty"], "HARD");
  EXPECT_EQ(a["path"], "regular/room07_hard_rotation270_flippedx");
  EXPECT_EQ(nlohmann::json::parse(second)["variant"], "default");
}

// --- Settings, analytics ------------------------------------------------------------------------

TEST(RoomSettings, LoadedByTheTypesName) {
  Engine engine;
  // The asset store owns the settings; this map only remembers their addresses, which are valid
  // until the store is cleared below.
  std::map<std::string, RoomGeneratorSettings*> settings;
  for (const char* name : {"RegularRoomSettings", "RewardRoomSettings", "PuzzleRoomSettings", "PushPuzzleRoomSettings",
                           "ShopRoomSettings", "PylonRoomSettings"})
    settings[name] =
        static_cast<RoomGeneratorSettings*>(Assets::Register(name, std::make_unique<RoomGeneratorSettings>()));
  auto push = MakeRoom<PuzzleRoomData>("p");
  push->roomType = PuzzleRoomData::PuzzleRoomType::PUSH;
  // Broken rooms have no settings of their own and share those of puzzle rooms, while push puzzles
  // use a separate set.
  const std::pair<std::unique_ptr<RoomData>, std::string> cases[] = {
      {MakeRoom<RegularRoomData>("x"), "RegularRoomSettings"}, {MakeRoom<RewardRoomData>("x"), "RewardRoomSettings"},
      {MakeRoom<PuzzleRoomData>("x"), "PuzzleRoomSettings"},   {std::move(push), "PushPuzzleRoomSettings"},
      {MakeRoom<BrokenRoomData>("x"), "PuzzleRoomSettings"},   {MakeRoom<ShopRoomData>("x"), "ShopRoomSettings"},
      {MakeRoom<PylonRoomData>("x"), "PylonRoomSettings"},
  };
  for (auto& [room, name] : cases) {
    EXPECT_EQ(room->GetRoomGenerator(), settings[name]) << room->ClassName();
    EXPECT_EQ(room->GetRoomGenerator(), settings[name]) << "kept after the first lookup";
  }
  auto authored = MakeRoom<RegularRoomData>("y");
  authored->SetRoomGeneratorSettings(settings["ShopRoomSettings"]);
  EXPECT_EQ(authored->GetRoomGenerator(), settings["ShopRoomSettings"]) << "authored settings win";
  // Empties the store so the next lookup cannot find the settings registered above. The pointers
  // in the map must not be used after this.
  Assets::Clear();

  // A content set without the settings (an empty assets folder): reported once.
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "doorsnake-no-settings";
  std::filesystem::create_directories(empty);
  Assets::SetRoot(empty.string());
  LogCapture log;
  // A new room is needed, since a room keeps the settings it found at its first lookup. The failed
  // lookup is remembered as well: two calls, one error.
  auto lost = MakeRoom<RegularRoomData>("room9");
  EXPECT_EQ(lost->GetRoomGenerator(), nullptr);
  EXPECT_EQ(lost->GetRoomGenerator(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "reported once, not at every lookup";
  EXPECT_TRUE(log.Contains("Room 'room9' has no room settings: 'RegularRoomSettings' was not found"));
  // The root is shared by the whole process, so it goes back to the real assets for the tests that
  // follow.
  Assets::SetRoot(DOORSNAKE_ASSETS_DIR);
  std::filesystem::remove_all(empty);
}

TEST(RoomAnalytics, TypeDigitThenTheNameMadeNumeric) {
  struct Case {
    std::unique_ptr<RoomData> room;
    int id;
    bool warned;
  };
  // The id is the digit of the room type followed by what is left of the map's name without
  // letters and underscores. "Room12" of type 1 gives 112, and "room03" of type 3 gives 303, its
  // zero kept. A name without digits leaves the type digit alone, and a folder in front is
  // ignored.
  Case cases[] = {
      {MakeRoom<RegularRoomData>("Room12"), 112, false},
      {MakeRoom<RegularRoomData>("Room_7B"), 17, false},
      {MakeRoom<PuzzleRoomData>("room03"), 303, false},
      {MakeRoom<ShopRoomData>("shop"), 5, false},
      {MakeRoom<PylonRoomData>("regular/room2"), 62, false},
      // Names the id cannot be read from keep the room type.
      {MakeRoom<RegularRoomData>("room1.5"), 1, true},
      {MakeRoom<RewardRoomData>("room1234567890"), 2, true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.room->GetLevelTextureName());
    LogCapture log;
    EXPECT_EQ(c.room->GetAnalyticsId(), c.id);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1u : 0u);
  }
}

// --- Reading authored rooms ---------------------------------------------------------------------

class AuthoredRooms : public ::testing::Test {
 protected:
  // The types have to be known before the first load, because each data file names its class as
  // text.
  void SetUp() override { RoomCatalogue::RegisterTypes(); }
  void Write(const std::string& path, const std::string& text) { scratch.Write(path, text); }
  ScratchAssets scratch{"rooms"};
  // Refers into the member above, so it has to stay declared after it.
  const std::filesystem::path& root = scratch.root();
  Engine engine;
};

TEST_F(AuthoredRooms, FieldsAndCatalogue) {
  // Rotations may be written by name or by number, so 2 reads as ROTATION180, and a missing
  // "flipped" means not flipped.
  Write("rooms/room05", R"({"type":"RegularRoomData","fields":{"difficulty":"HARD","rarity":0.5,
      "roomTexture":"room05","levelModes":[{"rotationSpace":"DEFAULT"},{"rotationSpace":"ROTATION90","flipped":true},
      {"rotationSpace":2}]}})");
  Write("rooms/push1",
        R"({"type":"PuzzleRoomData","fields":{"difficulty":1,"roomType":"PUSH","roomTexture":"push1"}})");
  Write("rooms/start", R"({"type":"RegularRoomData","fields":{"roomTexture":"start","levelModes":[{}]}})");
  // Four entries for two rooms: a good one, one whose file does not exist, a bare string in place
  // of an object, and a good one again. A bad entry must not stop the ones after it from loading.
  Write("rooms/catalogue", R"({"type":"RoomCatalogue","fields":{"quarantine":4,
      "startsegments":[{"asset":"rooms/start"}],
      "segments":[{"asset":"rooms/room05"},{"asset":"rooms/gone"},"rooms/push1",{"asset":"rooms/push1"}]}})");
  LogCapture log;
  auto* catalogue = Assets::Load<RoomCatalogue>("rooms/catalogue");
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->quarantine, 4);
  ASSERT_EQ(catalogue->startsegments.size(), 1u);
  ASSERT_EQ(catalogue->segments.size(), 2u) << "the missing and the malformed entries are left out";
  const std::string file = (root / "data" / "rooms" / "catalogue.json").string();
  // The number in the message is the place in the authored list, not in the shortened list that
  // results.
  EXPECT_TRUE(log.Contains(file + ": field 'segments[1]': names no loadable room"));
  EXPECT_TRUE(log.Contains(file + ": field 'segments[2]': expected {\"asset\": room}"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);

  RoomData* hard = catalogue->segments[0];
  EXPECT_EQ(hard->difficulty, D::HARD);
  EXPECT_EQ(hard->rarity, 0.5f);
  ASSERT_EQ(hard->levelModes.size(), 3u);
  EXPECT_TRUE(hard->levelModes[1].SameVariant(Mode(R::ROTATION90, true)));
  EXPECT_TRUE(hard->levelModes[2].SameVariant(Mode(R::ROTATION180, false)));
  auto* push = dynamic_cast<PuzzleRoomData*>(catalogue->segments[1]);
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(push->roomType, PuzzleRoomData::PuzzleRoomType::PUSH);
  // The file gives the difficulty as 1, which counts from EASY = 0.
  EXPECT_EQ(push->difficulty, D::MEDIUM);
  EXPECT_EQ(push->GetLevelPath(Mode()), "puzzle/push/push1_medium");
  EXPECT_TRUE(catalogue->startsegments[0]->levelModes[0].SameVariant(Mode()));

  // The colour map comes from rooms/<roomTexture>.png, bottom row first.
  std::filesystem::create_directories(root / "rooms");
  // The image stores its top row first while the colour map counts rows from the bottom, so cell
  // (0, 0) must be the black pixel. Red there would mean that rooms are read upside down.
  ImageData picture{1, 2, {255, 0, 0, 255, 0, 0, 0, 255}};  // red above black
  ASSERT_TRUE(SavePng((root / "rooms" / "room05.png").string(), picture));
  std::optional<ColorMap> map = hard->GetLevelTexture();
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(map->name(), "room05");
  EXPECT_EQ(ColorMap::HexOf(*map->At(0, 0)), "000000ff");
  log.Clear();
  // No picture was written for this room. The caller gets an empty result and a log line, so it
  // has to check before using the map.
  EXPECT_FALSE(push->GetLevelTexture().has_value());
  EXPECT_TRUE(log.ContainsSubstring("Room 'push1': cannot read its colour map: "));
}

TEST_F(AuthoredRooms, MistakesAreReportedWithPathAndField) {
  struct Case {
    const char* fields;
    const char* error;  // the field's complaint
  };
  // Each row breaks a single field, and the text is the exact complaint expected for it. A number
  // outside the list of difficulties is refused like an unknown name.
  const Case cases[] = {
      {R"("difficulty":"SUPER","roomTexture":"a")", "field 'difficulty': expected one of EASY, MEDIUM, HARD, EXTREME"},
      {R"("difficulty":7,"roomTexture":"a")", "field 'difficulty': expected one of EASY, MEDIUM, HARD, EXTREME"},
      {R"("rarity":-1,"roomTexture":"a")", "field 'rarity': must be 0 or more; the room is left out of the choice"},
      {R"("roomTexture":"../../etc/passwd")",
       "field 'roomTexture': expected a path below rooms/ (no '..', no leading '/')"},
      {R"("roomTexture":"a","levelModes":{"rotationSpace":1})",
       "field 'levelModes': expected a list of {\"rotationSpace\", \"flipped\"}"},
      {R"("levelModes":[])", "field 'roomTexture': the room has no colour map"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // Every case has a path of its own, so no case can be handed a room loaded for an earlier one.
    const std::string path = "rooms/bad" + std::to_string(i++);
    Write(path, std::string(R"({"type":"RegularRoomData","fields":{)") + c.fields + "}}");
    LogCapture log;
    RoomData* room = Assets::Load<RoomData>(path);
    ASSERT_NE(room, nullptr) << "a faulty field leaves the rest of the room usable";
    EXPECT_TRUE(log.Contains((root / "data" / (path + ".json")).string() + ": " + c.error));
    // These two checks hold for all cases: a refused rarity or texture path must not stay in the
    // room, where the choice of rooms or the reading of files would use it.
    EXPECT_GE(room->rarity, 0.f);
    EXPECT_EQ(room->GetRoomTexture().find(".."), std::string::npos);
  }
  // A variant with a bad rotation names its place in the list.
  Write("rooms/badmode",
        R"({"type":"RegularRoomData","fields":{"roomTexture":"a","levelModes":[{},{"rotationSpace":"SIDEWAYS"}]}})");
  LogCapture log;
  Assets::Load<RoomData>("rooms/badmode");
  EXPECT_TRUE(log.Contains((root / "data" / "rooms" / "badmode.json").string() +
                           " levelModes[1]: field 'rotationSpace': expected one of DEFAULT, ROTATION90, ROTATION180, "
                           "ROTATION270"));
}

// --- Level statistics ---------------------------------------------------------------------------

TEST(LevelStatsTest, CreatedRoomsAndTheirLockedDoorways) {
  StatsFixture f;
  auto start = MakeRoom<RegularRoomData>("room00");
  auto shop = MakeRoom<ShopRoomData>("shop1");
  FakeDoor a, b, c, d;
  // No value means that no room exists yet, while an empty list means that rooms exist but none of
  // this class. Callers have to tell the two apart.
  EXPECT_EQ(f.stats->GetAddedSegmentsFromType<RegularRoomData>(), std::nullopt) << "none before the first room";
  FakeSegment& first = f.Place(start.get(), {0, 0}, {&a, &b});
  FakeSegment& second = f.Place(shop.get(), {1, 0}, {&c});
  f.Place(start.get(), {1, 1}, {&d});
  EXPECT_EQ(f.stats->GetAddedSegments(), 3);
  // The locked doorways of all three rooms are added up: 2 + 1 + 1.
  EXPECT_EQ(f.stats->GetUnusedExits(), 4);
  EXPECT_EQ(f.stats->GetAllSegments().size(), 3u);
  EXPECT_EQ(f.stats->GetAllSegments()[0], &first);
  ASSERT_EQ(f.stats->GetShopSegments().size(), 1u);
  EXPECT_EQ(f.stats->GetShopSegments()[0], &second);
  EXPECT_EQ(f.stats->GetAddedSegmentsFromType<RegularRoomData>()->size(), 2u);
  EXPECT_EQ(f.stats->GetAddedSegmentsFromType<PylonRoomData>()->size(), 0u) << "an empty list once rooms exist";
  // The shop stands at (1, 0), so (4, -3) is 3 + 3 steps away. A class that is not on the map
  // gives the largest int, which reads as far away in any comparison.
  EXPECT_EQ(f.stats->GetLowestGridDistanceToSimilar(typeid(ShopRoomData), {4, -3}), 6);
  EXPECT_EQ(f.stats->GetLowestGridDistanceToSimilar(typeid(PylonRoomData), {0, 0}), INT_MAX);

  b.Use();
  EXPECT_EQ(f.stats->GetUnusedExits(), 3);
  // The second use must not lower the count again, or it would drift below the number of exits
  // really left.
  b.Use();
  EXPECT_EQ(f.stats->GetUnusedExits(), 3) << "a doorway counts once";
  FakeDoor never;
  f.stats->OnDoorwayUsed(never);
  EXPECT_EQ(f.stats->GetUnusedExits(), 3) << "a doorway that was open at creation was never counted";
  // Reported directly and not through the door's event. The use that follows must find the doorway
  // already gone, so the two ways of losing an exit never count it twice.
  f.stats->OnDoorwayUsed(c);  // turned into wall by its neighbour: gone like a used one
  EXPECT_EQ(f.stats->GetUnusedExits(), 2);
  c.Use();
  EXPECT_EQ(f.stats->GetUnusedExits(), 2);

  // Destroyed statistics (a new game scene) hear nothing more.
  f.engine.Destroy(&f.stats->object());
  f.engine.Step();
  a.Use();
  d.Use();
}

TEST(LevelStatsTest, DoorsMayGoOnlyAboveTheMinimum) {
  struct Case {
    int lockedDoors;
    float multiplier;
    bool canRemove;
  };
  // The minimum is 7 exits times the multiplier, and the count has to be above it, not equal: 7
  // locked doors are too few and 8 are enough, and with a multiplier of 2 the limit moves to 14
  // and 15.
  const Case cases[] = {{0, 1, false}, {7, 1, false}, {8, 1, true}, {14, 2, false}, {15, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lockedDoors) + " locked, multiplier " + std::to_string(c.multiplier));
    StatsFixture f;
    auto room = MakeRoom<RegularRoomData>("room1");
    // Created at full size at once, because the statistics are given pointers to its elements;
    // growing it later would move the doors and leave those pointers dangling.
    std::vector<FakeDoor> doors(static_cast<std::size_t>(c.lockedDoors));
    std::vector<FakeDoor*> locked;
    for (FakeDoor& d : doors) locked.push_back(&d);
    f.Place(room.get(), {0, 0}, locked);
    f.stats->SetMinNumberOfExitsMultiplier(c.multiplier);
    EXPECT_EQ(f.stats->CanRemoveDoors(), c.canRemove);
  }
}

}  // namespace
