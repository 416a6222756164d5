// The game itself, run from scripts: a designer's display in the start room, the snake takes a mod
// from it, and the trace and dump tell what was offered, taken, where it rides and what it changed.
#include <fstream>
#include <string>
#include <vector>

#include "../app/GameProcess.hpp"

namespace {

class ScriptedTakeTest : public apptest::GameDirTest {
 protected:
  ScriptedTakeTest() : GameDirTest("doorsnake-mods-") {}
  // Runs the game on `script` for `frames` frames (seed 1); false when it did not exit cleanly.
  void Run(const std::string& script, int frames) {
    std::ofstream(Arg("input.txt")) << script;
    const apptest::RunResult r = apptest::RunGame(
        "--headless --scene game --fixed-dt 0.015625 --seed 1 --frames " + std::to_string(frames) + " --input " +
        Arg("input.txt") + " --data-dir " + Arg("data") + " --trace " + Arg("t.jsonl") + " --dump " + Arg("d.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    trace = apptest::ReadTrace(Arg("t.jsonl"));
  }
  // The last line of the event, or null.
  nlohmann::json Last(const std::string& event) const {
    nlohmann::json found;
    for (const nlohmann::json& line : trace)
      if (line.value("event", "") == event) found = line;
    return found;
  }
  std::vector<nlohmann::json> trace;
};

TEST_F(ScriptedTakeTest, RunningOverTheMiddlePlatformTakesItsModOntoTheFirstLink) {
  Run("10 key F4\n20 key UP\n", 120);
  const nlohmann::json offer = Last("ModOffer"), pick = Last("ModPicked");
  nlohmann::json toast;
  for (const nlohmann::json& line : trace)
    if (line.value("event", "") == "Toast" && line.value("kind", "") == "screens/UpgradeToast") toast = line;
  ASSERT_FALSE(offer.is_null()) << "the display made its offer";
  EXPECT_EQ(offer["display"], (nlohmann::json{0, 3}));
  ASSERT_EQ(offer["mods"].size(), 3u);
  const std::string middle = offer["mods"][1];
  ASSERT_FALSE(pick.is_null()) << "the head ran over the middle platform";
  EXPECT_EQ(pick["mod"], middle);
  EXPECT_EQ(pick["link"], 0);
  EXPECT_EQ(pick["waiting"], false);
  ASSERT_FALSE(toast.is_null()) << "a toast named it";
  EXPECT_EQ(toast["texts"].size(), 2u);

  const nlohmann::json dump = apptest::ReadJson(Arg("d.json"));
  EXPECT_EQ(dump["characterMods"],
            (nlohmann::json::array({{{"name", middle}, {"link", 0}, {"applied", true}, {"riding", true}}})));
  EXPECT_TRUE(dump.contains("characterModRules"));
}

// Left, then up over the left platform, then F3 pages the room the snake is in three times to one
// with unstable walls beside the middle, and the snake runs left through one. (The second room
// paged through draws a curse for a moment, whose skipped moves delay the run by three moves.)
TEST_F(ScriptedTakeTest, TheCrusherRunsThroughAnUnstableWallInsteadOfDying) {
  Run("10 key F4\n20 key LEFT\n70 key UP\n130 key F3\n140 key F3\n150 key F3\n160 key LEFT\n", 300);
  const nlohmann::json offer = Last("ModOffer");
  ASSERT_FALSE(offer.is_null());
  ASSERT_EQ(offer["mods"][0], "Crush") << "the script walks to the left platform: seed 1 must put Crush there";
  EXPECT_EQ(Last("ModPicked")["mod"], "Crush");
  ASSERT_EQ(Last("OnCreatedLevel")["name"], "rooms/regular/room05_easy") << "the paged room has the unstable walls";
  EXPECT_EQ(Last("OnWallBroken")["cell"], (nlohmann::json{-1, 0}));
  EXPECT_TRUE(Last("OnDie").is_null()) << "the crusher lives";
  EXPECT_EQ(apptest::ReadJson(Arg("d.json"))["characterModRules"]["crusher"], true);
}

}  // namespace
