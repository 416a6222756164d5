// The game itself, headless, with an input script: the snake leaves the start room to the left and
// the trace and the dump show the walk (the start room, the switch to its left neighbour, the map).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

int RunGame(const std::string& args) {
  const std::string command = std::string(DOORSNAKE_BINARY) + " " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameWalk, AScriptedRunLeavesTheStartRoomAndTheTraceAndDumpShowTheMap) {
  const fs::path dir = fs::temp_directory_path() / ("doorsnake-walk-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "left.txt") << "# out of the start room to the left\n10 key LEFT\n";
  ASSERT_EQ(RunGame("--headless --scene game --fixed-dt 0.015625 --frames 400 --seed 3 --data-dir " +
                    (dir / "data").string() + " --input " + (dir / "left.txt").string() + " --trace " +
                    (dir / "trace.jsonl").string() + " --dump " + (dir / "dump.json").string()),
            0);
  std::vector<nlohmann::json> switched;
  std::ifstream trace(dir / "trace.jsonl");
  for (std::string line; std::getline(trace, line);) {
    nlohmann::json l = nlohmann::json::parse(line);
    if (l["event"] == "OnSwitchedLevel") switched.push_back(l);
  }
  std::ifstream dumpFile(dir / "dump.json");
  const nlohmann::json dump = nlohmann::json::parse(dumpFile);
  fs::remove_all(dir);
  ASSERT_GE(switched.size(), 2u);
  EXPECT_EQ(switched[0]["room"], "0,0");
  EXPECT_EQ(switched[0]["created"], true);
  EXPECT_EQ(switched[1]["room"], "-1,0");
  EXPECT_EQ(dump["room"], "-1,0");
  ASSERT_TRUE(dump["level"]["rooms"].contains("0,0"));
  ASSERT_TRUE(dump["level"]["rooms"].contains("-1,0"));
  EXPECT_EQ(dump["level"]["rooms"]["0,0"]["active"], false) << "asleep once the camera arrived";
  EXPECT_EQ(dump["level"]["cache"].size(), 2u);
}

}  // namespace
