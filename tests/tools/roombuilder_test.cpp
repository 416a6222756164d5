// The room builder as the build runs it: every shipped map passes and yields one template per variant
// under the names play loads; a broken map fails naming the map, the cell and the rule; --cells and
// --show print parsed maps for review.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/ImageIO.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Blueprint.h"
#include "world/RoomCatalogue.hpp"
#include "world/RoomData.hpp"

namespace {

namespace fs = std::filesystem;

// Both roots come from macros the build defines, so the tests read the shipped assets in place.
// Nothing below writes under either folder; what a test changes is first copied into its scratch
// folder.
const fs::path kAssets = DOORSNAKE_ASSETS_DIR;
const fs::path kFixtures = fs::path(DOORSNAKE_FIXTURES_DIR) / "rooms";

// DOORSNAKE_BINARY is <build>/src/app/doorsnake; the tools are built into <build>/tools.
fs::path Builder() {
  // Each parent_path drops one trailing name: /b/src/app/doorsnake becomes /b/src/app, then
  // /b/src, then /b, to which tools/roombuilder is added.
  return fs::path(DOORSNAKE_BINARY).parent_path().parent_path().parent_path() / "tools" / "roombuilder";
}

struct ToolRun {
  // Stays -1 unless the command exited normally, so it can't be mistaken for an exit code of 0, 1
  // or 2.
  int status = -1;
  std::string out, err;
};

// Runs the real executable through the shell and judges it by exit code, output and files written.
// Each test gets a scratch folder, which holds the captured output and any assets folder built for
// it.
class RoomBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("doorsnake-roombuilder-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Tests that loop over cases call SetUp again for each one, so this must also clear what the
    // previous case left behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Paths here are ours and hold no quotes.
  ToolRun Tool(const std::vector<std::string>& args) {
    std::string command = "'" + Builder().string() + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    // Both streams go to fixed files in the scratch folder, so the next run overwrites them; the
    // text is read into ToolRun before returning. The folder must exist, or the shell can't open
    // the files and won't start the tool.
    command += " >'" + (dir / "stdout").string() + "' 2>'" + (dir / "stderr").string() + "'";
    ToolRun r;
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code, so it has to be unpacked. A tool killed
    // by a signal shows up as -1 or as the shell's 128 plus the signal number, such as 134 for an
    // abort; neither equals a code expected here.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read(dir / "stdout");
    r.err = Read(dir / "stderr");
    return r;
  }
  static std::string Read(const fs::path& file) {
    // A file that can't be opened reads as an empty string rather than raising an error.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // An assets folder with the shipped settings, tile maps and templates and one room of our own.
  fs::path AssetsWithRoom(const std::string& fixture, const std::string& name, bool start) {
    // Needs a scratch folder without an assets folder in it: copy_file throws if its target
    // already exists. That is why looping tests call SetUp before each call.
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "data" / "rooms");
    fs::create_directories(assets / "rooms");
    fs::copy_file(kAssets / "data" / "RegularRoomSettings.json", assets / "data" / "RegularRoomSettings.json");
    for (const char* folder : {"tiles", "swatches"})
      fs::copy(kAssets / "data" / folder, assets / "data" / folder, fs::copy_options::recursive);
    fs::copy(kAssets / "templates", assets / "templates", fs::copy_options::recursive);
    fs::copy_file(kFixtures / fixture, assets / "rooms" / (name + ".png"));
    nlohmann::json modes = nlohmann::json::array();
    // Two flips times four rotations give eight variants, from plain DEFAULT to flipped
    // ROTATION270.
    for (bool flipped : {false, true})
      for (const char* r : {"DEFAULT", "ROTATION90", "ROTATION180", "ROTATION270"})
        modes.push_back({{"rotationSpace", r}, {"flipped", flipped}});
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool can run.
    std::ofstream(assets / "data" / "rooms" / (name + ".json"))
        << nlohmann::json{{"type", "RegularRoomData"},
                          {"fields", {{"roomTexture", name}, {"difficulty", "MEDIUM"}, {"levelModes", modes}}}};
    // A room counts as a start room through the catalogue, not its own record. The nested braces
    // produce {"startsegments": [{"asset": "rooms/room77"}]}, a list holding one object. Without
    // the flag no catalogue is written at all.
    if (start)
      std::ofstream(assets / "data" / "rooms" / "catalogue.json")
          << nlohmann::json{{"type", "RoomCatalogue"}, {"fields", {{"startsegments", {{{"asset", "rooms/" + name}}}}}}};
    return assets;
  }

  fs::path dir;
};

TEST_F(RoomBuilderTest, EveryShippedMapBuildsAllItsVariantsUnderThePathsPlayLoads) {
  const fs::path out = dir / "rooms";
  const ToolRun r = Tool({"--assets", kAssets.string(), "--out", out.string()});
  // Stops here on failure, since everything after this reads the files the tool should have
  // written.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("error"), std::string::npos) << r.err;

  std::set<std::string> built;
  const nlohmann::json index = nlohmann::json::parse(Read(out / "index.json"));
  for (const auto& entry : index["rooms"]) built.insert(entry["template"].get<std::string>());

  // The names the game's own room data gives for every room whose colour map is shipped.
  RoomCatalogue::RegisterTypes();
  // Loading the catalogue through the game's own classes means the expected names come from the
  // code play uses, not from a second copy of the naming rule.
  const RoomCatalogue* catalogue = plat::Assets::Load<RoomCatalogue>(RoomCatalogue::kDefaultPath);
  ASSERT_TRUE(catalogue);
  std::vector<RoomData*> rooms = catalogue->startsegments;
  rooms.insert(rooms.end(), catalogue->segments.begin(), catalogue->segments.end());
  std::size_t withMaps = 0;
  for (RoomData* room : rooms) {
    ASSERT_TRUE(room);
    // Rooms without a shipped map are skipped. The count guards against a wrong path skipping
    // every room and letting the test pass with nothing checked.
    if (!fs::exists(kAssets / room->GetLevelTexturePath())) continue;
    ++withMaps;
    for (const RoomData::LevelMode& mode : room->levelModes) {
      const std::string name = "rooms/" + room->GetLevelPath(mode);
      EXPECT_TRUE(built.count(name)) << name;
      // The index name and the file path come from two different RoomData methods, so each variant
      // is checked through both.
      const fs::path file = out / (room->GetPathForLevel(&mode, true));
      ASSERT_TRUE(fs::exists(file)) << file;
      std::string error;
      EXPECT_TRUE(plat::Blueprint::Parse(nlohmann::json::parse(Read(file)), file.string(), &error)) << error;
    }
  }
  EXPECT_GE(withMaps, 4u) << "the start room and the first regular rooms";
  // One name is spelled out, so a change to the naming that the builder and the game share would
  // still be noticed.
  EXPECT_TRUE(built.count("rooms/regular/room00_easy"));
}

TEST_F(RoomBuilderTest, ABrokenMapFailsWithItsNameCellAndRule) {
  struct Case {
    const char* fixture;
    bool start;
    const char* fault;  // empty: the map is fine
  };
  // Cells count from the map's centre with y upwards, so an 11 x 11 map runs from -5 to 5 and its
  // top row is y = 5. centre_wall.png appears twice because a wall at the centre is a fault only
  // in a start room.
  const Case cases[] = {
      {"valid11.png", false, ""},
      {"valid11.png", true, ""},
      {"centre_wall.png", false, ""},
      {"plates11.png", false, ""},  // pressure plates are walkable, also inside a door
      {"centre_wall.png", true, "variant DEFAULT: cell 0,0: a start room needs floor at its centre"},
      {"door_two_cells.png", false,
       "variant DEFAULT: cell -1,5: top side: a doorway of 2 cells (doorways are 3 cells long)"},
      {"floor_on_ring.png", false, "cell -5,3: floor on the outer ring"},
      {"wall_behind_door.png", false, "cell 0,-5: the cell inside this door, 0,-4, is not floor"},
      {"unknown_colour.png", false, "cell 2,2: colour 0000ffff is no tile type of the room's settings"},
      {"door_at_corner.png", false, "cell 2,5: top side: the doorway touches a corner"},
      {"two_doorways.png", false, "cell 1,-5: bottom side: a second doorway"},
      {"even10.png", false, "the map's side 10 is even"},
      {"not_square.png", false, "the map is 11 x 9, not square"},
  };
  for (const Case& c : cases) {
    SetUp();
    const fs::path assets = AssetsWithRoom(c.fixture, "room77", c.start);
    const ToolRun r = Tool({"--assets", assets.string(), "--out", (dir / "out").string()});
    const std::string what = std::string(c.fixture) + (c.start ? " as a start room" : "");
    if (!*c.fault) {
      EXPECT_EQ(r.status, 0) << what << "\n" << r.err;
      // This is the last of the eight variants in the record, so its file shows that the builder
      // got to the end of the list.
      EXPECT_TRUE(fs::exists(dir / "out" / "regular" / "room77_medium_rotation270_flippedx.room")) << what;
      continue;
    }
    EXPECT_EQ(r.status, 1) << what;
    EXPECT_NE(r.err.find("roombuilder: error: rooms/room77.png (rooms/room77)"), std::string::npos) << what << "\n"
                                                                                                    << r.err;
    // A substring search, so a table entry may leave out the variant that comes before the cell in
    // the message.
    EXPECT_NE(r.err.find(c.fault), std::string::npos) << what << "\n" << r.err;
    EXPECT_FALSE(fs::exists(dir / "out" / "regular" / "room77_medium.room")) << what << ": nothing is written for it";
  }
}

// A room record of the wrong shape is reported with its file and field, never an uncaught exception.
TEST_F(RoomBuilderTest, ARoomRecordOfTheWrongShapeNamesItsFileAndField) {
  struct Case {
    const char* what;
    nlohmann::json record;
    const char* fault;
  };
  const Case cases[] = {
      {"a texture that is a number",
       {{"type", "RegularRoomData"}, {"fields", {{"roomTexture", 5}}}},
       "field 'roomTexture': expected the colour map's name"},
      {"fields that are a number", {{"type", "RegularRoomData"}, {"fields", 5}}, "field 'fields': expected an object"},
      {"a puzzle room's fields as a list",
       {{"type", "PuzzleRoomData"}, {"fields", {1, 2}}},
       "field 'fields': expected an object"},
      {"settings that are not a name",
       {{"type", "RegularRoomData"},
        {"fields", {{"roomTexture", "room77"}, {"roomGeneratorSettings", {{"asset", 3}}}}}},
       "field 'roomGeneratorSettings': expected {\"asset\": name}"},
      {"variants that are not a list",
       {{"type", "RegularRoomData"}, {"fields", {{"roomTexture", "room77"}, {"levelModes", "DEFAULT"}}}},
       "field 'levelModes': expected a list of variants"},
  };
  for (const Case& c : cases) {
    SetUp();
    const fs::path assets = AssetsWithRoom("valid11.png", "room77", false);
    // Opening the file truncates it, so this replaces the valid record. The map and settings stay
    // good, leaving the record as the only cause of failure.
    std::ofstream(assets / "data" / "rooms" / "room77.json") << c.record;
    const ToolRun r = Tool({"--assets", assets.string(), "--out", (dir / "out").string()});
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find("room77.json: " + std::string(c.fault)), std::string::npos) << c.what << "\n" << r.err;
    EXPECT_EQ(r.err.find("terminate called"), std::string::npos) << c.what;
  }
}

TEST_F(RoomBuilderTest, NamesThatGiveNoAnalyticsIdAreRefused) {
  // The same map builds as room77 in an earlier test, so only the name can cause the refusal.
  for (const char* name : {"room1234", "room.5"}) {
    SetUp();
    const fs::path assets = AssetsWithRoom("valid11.png", name, false);
    const ToolRun r = Tool({"--assets", assets.string(), "--out", (dir / "out").string()});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_NE(r.err.find("the room name '" + std::string(name) + "'"), std::string::npos) << r.err;
  }
}

TEST_F(RoomBuilderTest, CellsPrintsAnyMapInParseOrder) {
  struct Case {
    std::vector<std::string> args;
    const char* lines;
  };
  const std::string pair = (kFixtures / "pair3.png").string();
  // Lines run by rising y, then rising x, after the variant is applied. ROTATION90 takes x,y to
  // y,-x: the red cell 1,0 moves to 0,-1 and now prints first, and the neighbour above (A) becomes
  // the one to the right (R). Flipping negates x. A fully transparent pixel gives no line, a half
  // transparent one does.
  const Case cases[] = {
      {{"--cells", pair},
       "{\"x\":0,\"y\":0,\"color\":\"000000ff\",\"around\":\"A\"}\n"
       "{\"x\":1,\"y\":0,\"color\":\"ff0000ff\",\"around\":\"\"}\n"
       "{\"x\":0,\"y\":1,\"color\":\"000000ff\",\"around\":\"B\"}\n"},
      {{"--cells", pair, "--variant", "ROTATION90"},
       "{\"x\":0,\"y\":-1,\"color\":\"ff0000ff\",\"around\":\"\"}\n"
       "{\"x\":0,\"y\":0,\"color\":\"000000ff\",\"around\":\"R\"}\n"
       "{\"x\":1,\"y\":0,\"color\":\"000000ff\",\"around\":\"L\"}\n"},
      {{"--cells", pair, "--flipped"},
       "{\"x\":-1,\"y\":0,\"color\":\"ff0000ff\",\"around\":\"\"}\n"
       "{\"x\":0,\"y\":0,\"color\":\"000000ff\",\"around\":\"A\"}\n"
       "{\"x\":0,\"y\":1,\"color\":\"000000ff\",\"around\":\"B\"}\n"},
      {{"--cells", (kFixtures / "transparent.png").string()}, ""},
      {{"--cells", (kFixtures / "half_alpha.png").string()},
       "{\"x\":0,\"y\":0,\"color\":\"ffffff80\",\"around\":\"\"}\n"},
  };
  for (const Case& c : cases) {
    const ToolRun r = Tool(c.args);
    EXPECT_EQ(r.status, 0) << c.args.back();
    EXPECT_EQ(r.out, c.lines) << c.args.back();
  }

  std::ofstream(dir / "not_a_picture.png") << "hello";
  const ToolRun bad = Tool({"--cells", (dir / "not_a_picture.png").string()});
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.err.find("not_a_picture.png: not a readable PNG picture"), std::string::npos) << bad.err;
  EXPECT_TRUE(bad.out.empty());

  const ToolRun variant = Tool({"--cells", pair, "--variant", "ROTATION45"});
  // A bad argument exits with 2, while a broken map or record exits with 1.
  EXPECT_EQ(variant.status, 2);
  EXPECT_NE(variant.err.find("unknown variant 'ROTATION45'"), std::string::npos) << variant.err;
}

TEST_F(RoomBuilderTest, ShowPrintsTheMapTopRowFirstWithItsFaults) {
  const ToolRun ok = Tool({"--show", (kFixtures / "valid11.png").string()});
  EXPECT_EQ(ok.status, 0) << ok.out;
  EXPECT_NE(ok.out.find("valid11: 11 x 11, variant DEFAULT, settings RegularRoomSettings"), std::string::npos)
      << ok.out;
  // The eleven columns are x = -5 to 5, so the three D cells are the doorway at x = -1, 0 and 1.
  EXPECT_NE(ok.out.find("   5  # # # # D D D # # # #\n"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("   0  D . . . . K . . . . D\n"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("\nok\n"), std::string::npos);

  const ToolRun turned =
      Tool({"--show", (kFixtures / "door_two_cells.png").string(), "--variant", "ROTATION90", "--flipped"});
  // The doorway cells -1,5 and 0,5 turn to 5,1 and 5,0, then mirror to -5,1 and -5,0; the lower
  // one is named. With --show, faults go to standard output.
  EXPECT_EQ(turned.status, 1);
  EXPECT_NE(turned.out.find("variant ROTATION90 flipped"), std::string::npos) << turned.out;
  // The short top doorway turned a quarter clockwise is on the right side, then mirrored to the left.
  EXPECT_NE(turned.out.find("fault: cell -5,0: left side: a doorway of 2 cells"), std::string::npos) << turned.out;

  const ToolRun named = Tool({"--show", "room00"});
  EXPECT_EQ(named.status, 0) << named.out;
  EXPECT_NE(named.out.find("room data rooms/room00 (start room)"), std::string::npos) << named.out;
}

// A colour map is a room, a dozen cells a side. One larger than a room can be is refused from its
// header, before a pixel is decoded (a 12000 x 12000 header would have the decoder allocate
// gigabytes), with one line naming the file; the largest room that may be still reads.
TEST_F(RoomBuilderTest, AColourMapLargerThanARoomIsRefusedFromItsHeaderWithOneLine) {
  // Writes an opaque white picture. The cast makes the size product std::size_t before it can
  // overflow int.
  const auto picture = [&](const char* name, int width, int height) {
    const fs::path file = dir / name;
    EXPECT_TRUE(plat::SavePng(
        file.string(),
        plat::ImageData{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255)}));
    return file;
  };
  const fs::path huge = picture("huge.png", 1, 1);
  {
    // Opening for both reading and writing keeps the existing bytes; an output-only stream would
    // empty the file.
    std::fstream f(huge, std::ios::in | std::ios::out | std::ios::binary);
    // A PNG has 8 signature bytes, then a 4-byte chunk length and the 4-byte name IHDR, so the
    // width starts at byte 16 and the height follows, both high byte first. 0x2ee0 is 12000.
    f.seekp(16);
    const char size[8] = {0, 0, 0x2e, static_cast<char>(0xe0), 0, 0, 0x2e, static_cast<char>(0xe0)};  // 12000 x 12000
    f.write(size, sizeof size);
  }
  const struct {
    fs::path file;
    const char* refusal;  // none: read
  } cases[] = {
      {huge, "the PNG is 12000 x 12000 pixels (at most 256 a side)"},
      {picture("wide.png", 257, 1), "the PNG is 257 x 1 pixels (at most 256 a side)"},
      {picture("largest.png", 256, 2), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    const ToolRun run = Tool({"--cells", c.file.string()});
    if (!c.refusal) {
      EXPECT_EQ(run.status, 0) << run.err;
      // Every pixel is opaque, so 256 x 2 gives 512 lines. The even side is no fault here, since
      // --cells doesn't apply the room rules.
      EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 512) << "a line per cell";
      continue;
    }
    EXPECT_EQ(run.status, 1);
    // Compares the whole of standard error, so any extra line fails the test.
    EXPECT_EQ(run.err, "roombuilder: " + c.file.string() + ": not a readable PNG picture: " + c.refusal + "\n");
  }
}

}  // namespace
