// The game itself, run from a script: F5 forces the hidden-keys curse onto the next new room, the
// snake walks into it, collects both its keys and walks on; the trace and dump tell the curse's
// life and the world effects it put on.
#include <fstream>
#include <string>
#include <vector>

#include "../app/GameProcess.hpp"

namespace {

// Seed 3: up into room 0,1 (forced curse, whose three skipped moves delay every later turn by 65
// frames), round the room over both keys (the second clears the curse at frame 691), out through
// the left doorway into room -1,1 (frame 892), which gets the forced curse too.
constexpr const char* kScript =
    "10 key F5\n12 key F5\n14 key F5\n20 key UP\n235 key LEFT\n320 key UP\n440 key RIGHT\n565 key DOWN\n"
    "685 key LEFT\n817 key UP\n880 key LEFT\n";

class ScriptedCurseTest : public apptest::GameDirTest {
 protected:
  ScriptedCurseTest() : GameDirTest("doorsnake-curses-") {}
  void Run(int frames) {
    std::ofstream(Arg("input.txt")) << kScript;
    const apptest::RunResult r = apptest::RunGame(
        "--headless --scene game --fixed-dt 0.015625 --seed 3 --frames " + std::to_string(frames) + " --input " +
        Arg("input.txt") + " --data-dir " + Arg("data") + " --trace " + Arg("t.jsonl") + " --dump " + Arg("d.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    trace = apptest::ReadTrace(Arg("t.jsonl"));
    dump = apptest::ReadJson(Arg("d.json"));
  }
  std::vector<nlohmann::json> Events(const std::string& prefix) const {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& line : trace)
      if (line.value("event", "").rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }
  std::vector<nlohmann::json> trace;
  nlohmann::json dump;
};

TEST_F(ScriptedCurseTest, AForcedCurseHoldsInItsRoomUntilTheLastKeyAndTheTintAndCloudsGoWithIt) {
  Run(400);
  const nlohmann::json& curses = dump["curses"];
  EXPECT_EQ(curses["active"], "ModHideKeys");
  EXPECT_EQ(curses["applied"], true);
  EXPECT_EQ(dump["worldEffects"]["tint"]["on"], true);
  EXPECT_EQ(dump["worldEffects"]["clouds"]["shown"], true);
  bool hid = false;
  for (const nlohmann::json& e : Events("CurseHidKeys")) hid = hid || e["keys"] == 2;
  EXPECT_TRUE(hid) << "both keys hidden after their show";

  Run(960);
  std::vector<std::string> life;
  for (const nlohmann::json& e : Events("Curse"))
    if (e["event"] != "CurseHidKeys") life.push_back(e["event"].get<std::string>() + " " + e["curse"].dump());
  EXPECT_EQ(life,
            (std::vector<std::string>{
                "CurseTestMod \"ModReverseControl\"", "CurseTestMod \"ModModifySpeed\"", "CurseTestMod \"ModHideKeys\"",
                "CurseDecided \"ModHideKeys\"", "CurseApplied \"ModHideKeys\"", "CurseRemoved \"ModHideKeys\"",
                "CurseCleared \"ModHideKeys\"", "CurseDecided \"ModHideKeys\"", "CurseApplied \"ModHideKeys\""}));
  int clearedAt = -1, lastKeyAt = -2;
  for (const nlohmann::json& e : trace) {
    if (e["event"] == "CurseCleared") clearedAt = e["frame"];
    if (e["event"] == "KeyCollected" && e["left"] == 0) lastKeyAt = e["frame"];
  }
  EXPECT_EQ(clearedAt, lastKeyAt) << "the last key clears the curse at once";
}

}  // namespace
