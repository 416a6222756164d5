// The game played with the keyboard alone, headless: a run dies, the continue screen is declined,
// the end screen restarts, and a second run is paused and resumed, without a single click.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.hpp"

namespace {

using apptest::ReadJson;
using apptest::ReadTrace;
using apptest::RunGame;
using apptest::RunResult;

class KeyboardTest : public apptest::GameDirTest {
 protected:
  KeyboardTest() : GameDirTest("doorsnake-keyboard-") {}

  // Seed 5: up, then left into the start room's side wall (death at frame 128; the continue screen
  // stands from about frame 155). Space while it slides in must not choose.
  void SetUp() override {
    GameDirTest::SetUp();
    std::ofstream(dir / "keys.txt") << "10 key UP\n40 key LEFT\n140 key SPACE\n180 key RETURN\n240 key SPACE\n"
                                       "320 key RIGHT\n360 key ESCAPE\n410 key RETURN\n";
  }
  std::string Args(int frames) const {
    return "--headless --scene game --seed 5 --frames " + std::to_string(frames) + " --data-dir " + Arg("data") +
           " --input " + Arg("keys.txt");
  }
};

TEST_F(KeyboardTest, KeysAloneDeclineRestartAndPlayASecondRun) {
  RunResult r = RunGame(Args(440) + " --trace " + Arg("trace.jsonl"));
  ASSERT_EQ(r.exitCode, 0) << r.output;

  std::vector<std::pair<int, std::string>> clicks;
  std::vector<std::string> states, focus;
  int runs = 0;
  for (const nlohmann::json& line : ReadTrace(dir / "trace.jsonl")) {
    const std::string event = line["event"];
    EXPECT_NE(event, "ScriptClick");
    if (event == "ButtonClick") {
      EXPECT_TRUE(line["allowed"].get<bool>()) << line.dump();
      clicks.emplace_back(line["frame"].get<int>(), line["button"].get<std::string>());
    }
    if (event == "OnStateChange") states.push_back(line["state"]);
    if (event == "OnGameStarted") ++runs;
    if (event == "FocusMoved" && !line["button"].is_null()) focus.push_back(line["button"]);
  }
  EXPECT_EQ(clicks, (std::vector<std::pair<int, std::string>>{
                        {180, "ButtonCloseContinue"}, {240, "ButtonRestart"}, {410, "ButtonResume"}}));
  EXPECT_EQ(states, (std::vector<std::string>{"TITLE", "IN_GAME", "CONTINUE", "END_GAME", "TITLE", "IN_GAME", "PAUSED",
                                              "IN_GAME"}));
  EXPECT_EQ(runs, 2);
  // Each screen's default button took the focus; nothing else did (the arrows steered).
  EXPECT_EQ(focus, (std::vector<std::string>{"ButtonCloseContinue", "ButtonRestart", "ButtonResume"}));
}

// On the continue screen the arrows are the menu's: they move the focus and steer nothing.
TEST_F(KeyboardTest, ArrowsOnTheContinueScreenMoveTheFocusAndQueueNoMove) {
  std::ofstream(dir / "arrows.txt") << "10 key UP\n40 key LEFT\n170 key DOWN\n200 key UP\n";
  RunResult r = RunGame("--headless --scene game --seed 5 --frames 230 --data-dir " + Arg("data") + " --input " +
                        Arg("arrows.txt") + " --trace " + Arg("trace.jsonl"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> focusAfterDeath;
  int movesAfterDeath = 0;
  bool dead = false;
  for (const nlohmann::json& line : ReadTrace(dir / "trace.jsonl")) {
    if (line["event"] == "OnDie") dead = true;
    if (!dead) continue;
    if (line["event"] == "OnNewMoveQueued") ++movesAfterDeath;
    if (line["event"] == "FocusMoved") focusAfterDeath.push_back(line["button"].is_null() ? "none" : line["button"]);
  }
  ASSERT_TRUE(dead);
  EXPECT_EQ(movesAfterDeath, 0);
  // The default, then Down wraps to the round button at the top, and Up comes back.
  EXPECT_EQ(focusAfterDeath,
            (std::vector<std::string>{"ButtonCloseContinue", "ButtonTopContext", "ButtonCloseContinue"}));
}

TEST_F(KeyboardTest, TheDumpNamesTheFocusedButtonAndItsHighlight) {
  RunResult r = RunGame(Args(230) + " --dump " + Arg("dump.json"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const nlohmann::json focus = ReadJson(dir / "dump.json")["focus"];
  EXPECT_EQ(focus["button"], "ButtonRestart") << focus.dump();
  EXPECT_EQ(focus["highlight"], true);
  EXPECT_EQ(focus["menu"], true);
  EXPECT_NE(std::find(focus["buttons"].begin(), focus["buttons"].end(), "ButtonRestart"), focus["buttons"].end());
}

}  // namespace
