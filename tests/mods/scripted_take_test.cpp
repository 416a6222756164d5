// The game itself, run from a script: a designer's display in the start room, the snake runs up
// over its middle platform, and the trace and dump tell what was offered, taken and where it rides.
#include <fstream>
#include <string>

#include "../app/GameProcess.hpp"

namespace {

class ScriptedTakeTest : public apptest::GameDirTest {
 protected:
  ScriptedTakeTest() : GameDirTest("doorsnake-mods-") {}
};

TEST_F(ScriptedTakeTest, RunningOverTheMiddlePlatformTakesItsModOntoTheFirstLink) {
  std::ofstream(Arg("input.txt")) << "10 key F4\n20 key UP\n";
  const apptest::RunResult r = apptest::RunGame(
      "--headless --scene game --fixed-dt 0.015625 --seed 1 --frames 120 "
      "--input " +
      Arg("input.txt") + " --data-dir " + Arg("data") + " --trace " + Arg("t.jsonl") + " --dump " + Arg("d.json"));
  ASSERT_EQ(r.exitCode, 0) << r.output;

  nlohmann::json offer, pick, toast;
  for (const nlohmann::json& line : apptest::ReadTrace(Arg("t.jsonl"))) {
    const std::string event = line.value("event", "");
    if (event == "ModOffer") offer = line;
    if (event == "ModPicked") pick = line;
    if (event == "Toast" && line.value("kind", "") == "screens/UpgradeToast") toast = line;
  }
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

}  // namespace
