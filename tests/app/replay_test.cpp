// Recorded input replays to the same game: the trace of a replay equals the trace of the run it
// recorded. Swipes made with the pointer steer when the swipe scheme is chosen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

int RunGame(const std::string& args) {
  const std::string command = std::string(DOORSNAKE_BINARY) + " " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("doorsnake-replay-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string P(const char* name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(ReplayTest, ARecordedGameReplaysToTheSameTrace) {
  std::ofstream(dir / "play.txt") << "# a short game\n"
                                     "10 key RIGHT\n25 key UP\n26 key LEFT\n60 key DOWN\n61 key RIGHT\n"
                                     "90 key RIGHT\n140 key UP\n";
  const std::string common = "--headless --scene game --fixed-dt 0.015625 --frames 200 --seed 4";
  ASSERT_EQ(RunGame(common + " --data-dir " + P("d1") + " --input " + P("play.txt") + " --record " + P("rec.txt") +
                    " --trace " + P("t1.jsonl")),
            0);
  ASSERT_EQ(RunGame(common + " --data-dir " + P("d2") + " --input " + P("rec.txt") + " --trace " + P("t2.jsonl")), 0);
  const std::string original = Read(dir / "t1.jsonl"), replay = Read(dir / "t2.jsonl");
  EXPECT_NE(original.find("OnNewMoveStarted"), std::string::npos);
  EXPECT_EQ(original, replay);
}

TEST_F(ReplayTest, PointerSwipesSteerWithTheSwipeSchemeAndShortTapsDoNot) {
  // Choose the swipe scheme the way the settings would: the stored choice.
  const std::string data = P("data");
  std::ofstream(dir / "choose.txt") << "2 key F2\n";  // Arrows -> Swipe
  ASSERT_EQ(RunGame("--headless --scene game --frames 5 --data-dir " + data + " --input " + P("choose.txt")), 0);
  // 160 dpi headless: 0.25 cm is about 15.7 px. A 10 px tap does nothing, a 40 px drag up the screen
  // (points from the top left, y down) turns.
  std::ofstream(dir / "swipe.txt") << "10 down 270 480\n11 move 275 480\n12 up 280 480\n"
                                      "30 down 270 480\n31 move 270 460\n32 move 270 440\n33 up 270 440\n";
  ASSERT_EQ(RunGame("--headless --scene game --frames 60 --data-dir " + data + " --input " + P("swipe.txt") +
                    " --trace " + P("t.jsonl")),
            0);
  const std::string trace = Read(dir / "t.jsonl");
  const std::size_t first = trace.find("OnNewMoveQueued");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(trace.find("\"direction\":\"UP\"", first), std::string::npos);
  EXPECT_EQ(trace.find("OnNewMoveQueued", first + 1), std::string::npos) << "the short tap queued nothing";
  EXPECT_NE(trace.find("\"frame\":31,"), std::string::npos) << trace;
}

}  // namespace

namespace {

TEST_F(ReplayTest, ADeathOffersToContinueThenTheEndScreenRestartsTheRun) {
  // Up two cells, then left along the row until the head meets the start room's side wall (frame 128).
  // A key on the continue screen does nothing; "No thanks" leads to the end screen, whose restart
  // reloads the scene.
  std::ofstream(dir / "die.txt") << "10 key UP\n40 key LEFT\n150 key SPACE\n200 click ButtonCloseContinue\n"
                                    "260 click ButtonRestart\n";
  ASSERT_EQ(RunGame("--headless --scene game --frames 330 --data-dir " + P("d") + " --input " + P("die.txt") +
                    " --trace " + P("t.jsonl")),
            0);
  const std::string trace = Read(dir / "t.jsonl");
  const std::size_t death = trace.find("\"event\":\"OnDie\"");
  ASSERT_NE(death, std::string::npos);
  EXPECT_NE(trace.find("\"element\":\"WallElement\"", death), std::string::npos);
  const std::size_t continueAt = trace.find("\"state\":\"CONTINUE\"", death);
  ASSERT_NE(continueAt, std::string::npos) << "the death brings the continue screen";
  const std::size_t endAt = trace.find("\"state\":\"END_GAME\"", continueAt);
  ASSERT_NE(endAt, std::string::npos) << "\"No thanks\" leads to the end screen";
  EXPECT_EQ(trace.compare(trace.rfind('\n', endAt) + 1, 12, "{\"frame\":200"), 0) << "and only the click does";
  const std::size_t reload = trace.find("\"scene\":\"game\"", endAt);
  ASSERT_NE(reload, std::string::npos) << "the restart reloads the scene";
  EXPECT_NE(trace.find("\"state\":\"TITLE\"", reload), std::string::npos) << "the next run waits on the title";
}

TEST_F(ReplayTest, ARunCollectsItsPickupsOpensTheRoomAndRestartsKeepingTheBestAndTheGems) {
  // Seed 3: up into room 0,1 over its grow token, along its top row over a key and a gem, down the
  // right side and left onto the second key, which opens the room; on along the row into the wall.
  std::ofstream(dir / "run.txt") << "20 key UP\n170 key LEFT\n255 key UP\n375 key RIGHT\n500 key DOWN\n620 key LEFT\n"
                                    "830 click ButtonCloseContinue\n900 click ButtonRestart\n";
  ASSERT_EQ(RunGame("--headless --scene game --seed 3 --frames 1200 --data-dir " + P("d") + " --input " + P("run.txt") +
                    " --trace " + P("t.jsonl") + " --dump " + P("dump.json")),
            0);
  const std::string trace = Read(dir / "t.jsonl");
  const auto at = [&](const std::string& what, std::size_t from = 0) { return trace.find(what, from); };
  const std::size_t started = at("\"event\":\"OnGameStarted\"");
  ASSERT_NE(started, std::string::npos);
  for (const char* kind : {"\"kind\":\"GrowToken\"", "\"kind\":\"DoorKey\"", "\"kind\":\"CurrencyToken\""})
    EXPECT_NE(at(kind, started), std::string::npos) << kind;
  const std::size_t lastKey = at("\"left\":0");
  ASSERT_NE(lastKey, std::string::npos) << "both keys of the room are collected";
  EXPECT_NE(at("\"event\":\"DoorwayOpened\",\"direction\":[-1,0],\"instant\":false,\"room\":\"0,1\"", lastKey),
            std::string::npos)
      << "the last key opens the room";
  const std::size_t death = at("\"event\":\"OnDie\"", lastKey);
  ASSERT_NE(death, std::string::npos);
  const std::size_t endAt = at("\"state\":\"END_GAME\"", death);
  ASSERT_NE(endAt, std::string::npos);
  ASSERT_NE(at("\"scene\":\"game\"", endAt), std::string::npos) << "the restart reloads the scene";

  std::ifstream dumpFile(dir / "dump.json");
  const nlohmann::json dump = nlohmann::json::parse(dumpFile);
  // 1 + 10 + 1 points from two keys and the grow token; the gem stays in the purse.
  EXPECT_EQ(dump["best"], 12);
  EXPECT_EQ(dump["gems"], 1);
  EXPECT_EQ(dump["score"], 0) << "the new run starts from nothing";
  EXPECT_EQ(dump["state"], "TITLE");
}

}  // namespace
