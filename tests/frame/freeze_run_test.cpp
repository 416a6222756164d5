// The freeze through the whole game, headless: the snake runs into a wall, P freezes the death burst
// mid-flight and P again lets it go on. The trace and the dump of runs cut at different frames
// show where the burst was.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Up from the start room into room 0,1, whose wall kills the snake at frame 178 (as in the
// straight-into-wall replay); the freeze from 185 to 215 falls inside the burst's life.
constexpr const char* kScript = "10 key UP\n185 key P\n215 key P\n";
constexpr int kFreezeFrame = 185, kThawFrame = 215;

class FreezeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("doorsnake-freeze-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "input.txt") << kScript;
    std::ofstream(dir / "none.txt") << "10 key UP\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  struct Run {
    std::vector<nlohmann::json> trace;
    nlohmann::json dump;
  };
  // One headless run of the game scene to `frames`, with the given input script.
  Run Play(int frames, const char* script = "input.txt") {
    const std::string tag = std::string(script) + "-" + std::to_string(frames);
    const fs::path trace = dir / (tag + ".jsonl"), dump = dir / (tag + ".json");
    const std::string command =
        std::string(DOORSNAKE_BINARY) + " --headless --scene game --fixed-dt 0.015625 --seed 3 --frames " +
        std::to_string(frames) + " --input " + (dir / script).string() + " --trace " + trace.string() + " --dump " +
        dump.string() + " --data-dir " + (dir / ("data-" + tag)).string() + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    Run r;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) r.trace.push_back(nlohmann::json::parse(line));
    std::ifstream d(dump);
    if (d) r.dump = nlohmann::json::parse(d);
    return r;
  }

  static const nlohmann::json* Event(const Run& r, const char* name) {
    for (const nlohmann::json& line : r.trace)
      if (line["event"] == name) return &line;
    return nullptr;
  }
  // The death burst's entry in the dump's freeze list.
  static nlohmann::json Burst(const Run& r) {
    for (const nlohmann::json& p : r.dump["freeze"]["registered"])
      if (p["object"] == "DeathParticles") return p;
    return {};
  }

  fs::path dir;
};

TEST_F(FreezeRunTest, PFreezesTheDeathBurstMidFlightAndPAgainLetsItGoOn) {
  const Run whileFrozenEarly = Play(kFreezeFrame + 5);
  const Run whileFrozenLate = Play(kThawFrame - 1);
  const Run afterThaw = Play(kThawFrame + 9);
  // The same burst never frozen, as many running frames after the death as afterThaw had.
  const Run unfrozen = Play(kFreezeFrame + 9, "none.txt");

  const nlohmann::json* die = Event(whileFrozenLate, "OnDie");
  ASSERT_NE(die, nullptr) << "the snake died, so the burst plays";
  ASSERT_LT((*die)["frame"].get<int>(), kFreezeFrame);

  const nlohmann::json* freeze = Event(whileFrozenLate, "OnFreeze");
  ASSERT_NE(freeze, nullptr);
  EXPECT_EQ((*freeze)["frame"], kFreezeFrame);
  EXPECT_GT((*freeze)["pauseables"].get<int>(), 1) << "the camera and the game's pieces";
  EXPECT_EQ((*freeze)["held"]["DeathParticles"], 1) << freeze->dump();
  EXPECT_EQ(Event(whileFrozenLate, "OnThaw"), nullptr);

  const nlohmann::json& frozenDump = whileFrozenLate.dump["freeze"];
  EXPECT_EQ(frozenDump["frozen"], true);
  EXPECT_EQ(frozenDump["pauseables"], frozenDump["registered"].size());
  EXPECT_EQ(frozenDump["held"]["DeathParticles"], 1);
  const nlohmann::json burstEarly = Burst(whileFrozenEarly), burstLate = Burst(whileFrozenLate);
  ASSERT_FALSE(burstLate.is_null()) << frozenDump.dump();
  EXPECT_EQ(burstLate["kind"], "particles");
  EXPECT_EQ(burstLate["holding"], true);
  EXPECT_GT(burstLate["particles"].get<int>(), 0) << "frozen mid-flight, with live particles";
  EXPECT_EQ(burstLate["time"], burstEarly["time"]) << "no time passed for the burst while frozen";
  EXPECT_EQ(burstLate["particles"], burstEarly["particles"]);

  const nlohmann::json* thaw = Event(afterThaw, "OnThaw");
  ASSERT_NE(thaw, nullptr);
  EXPECT_EQ((*thaw)["frame"], kThawFrame);
  EXPECT_EQ((*thaw)["released"]["DeathParticles"], 1);
  EXPECT_EQ(afterThaw.dump["freeze"]["frozen"], false);
  const nlohmann::json burstAfter = Burst(afterThaw);
  EXPECT_EQ(burstAfter["holding"], false);
  EXPECT_GT(burstAfter["time"].get<double>(), burstLate["time"].get<double>()) << "it went on";
  EXPECT_EQ(burstAfter["time"], Burst(unfrozen)["time"]) << "from where it was, as if never frozen";
  EXPECT_EQ(burstAfter["particles"], Burst(unfrozen)["particles"]);
}

}  // namespace
