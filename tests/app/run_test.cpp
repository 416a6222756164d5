// The doorsnake program end to end, headless: boot into the game scene, trace, dump, the stored
// first-session flag across two runs, and clear failures for bad command lines.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.hpp"
#include "app/Options.hpp"

namespace fs = std::filesystem;

namespace {

using apptest::ReadJson;
using apptest::ReadTrace;
using apptest::RunGame;
using apptest::RunResult;

// Runs the game with command lines and judges it from outside: by exit code, printed output, and
// the trace and dump files it leaves in the test's folder. A test that needs two runs to share
// state gives both the same data directory. The windowed tests skip without a display, and the
// SIGTERM one starts the process itself instead of going through RunGame. The last test stays in
// this process and calls ParseOptions directly.
class RunTest : public apptest::GameDirTest {
 protected:
  RunTest() : GameDirTest("doorsnake-run-") {}
};

TEST_F(RunTest, HeadlessRunBootsIntoTheGameAndRemembersTheFirstSession) {
  // Both runs use this data directory, which is how the second one finds what the first one
  // stored.
  const std::string common = "--headless --frames 400 --seed 3 --data-dir " + Arg("data");
  RunResult first = RunGame(common + " --trace " + Arg("trace.jsonl") + " --dump " + Arg("dump.json"));
  ASSERT_EQ(first.exitCode, 0) << first.output;

  std::vector<std::string> loads;
  for (auto& line : ReadTrace(dir / "trace.jsonl")) {
    ASSERT_TRUE(line.contains("frame") && line.contains("t") && line.contains("event")) << line.dump();
    if (line["event"] == "SceneLoaded") loads.push_back(line["scene"]);
  }
  // Comparing the whole list checks the order too, and fails if a scene is loaded twice or an
  // extra one appears.
  EXPECT_EQ(loads, (std::vector<std::string>{"startup", "preloader", "game"}));

  nlohmann::json dump = ReadJson(dir / "dump.json");
  EXPECT_EQ(dump["frame"], 400);
  // The two values differ on purpose: by the end the stored preference is already 0 for the next
  // start, while firstSession still tells how this run began.
  EXPECT_EQ(dump["prefs"]["FIRST_SESSION"], 0);
  EXPECT_EQ(dump["firstSession"], true);
  EXPECT_EQ(dump["activeScene"], "game");

  RunResult second = RunGame(common + " --dump " + Arg("dump2.json"));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(ReadJson(dir / "dump2.json")["firstSession"], false);
}

TEST_F(RunTest, TheSplashLetsTheGameInOnlyAfterItsFade) {
  RunResult r = RunGame("--headless --frames 300 --data-dir " + Arg("data") + " --trace " + Arg("trace.jsonl"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // -1 stands for a scene that never loaded, so the ASSERT_GE checks below stop the test before a
  // meaningless difference is taken.
  double preloaderAt = -1, gameAt = -1;
  for (auto& line : ReadTrace(dir / "trace.jsonl")) {
    if (line["event"] != "SceneLoaded") continue;
    if (line["scene"] == "preloader") preloaderAt = line["t"];
    if (line["scene"] == "game") gameAt = line["t"];
  }
  ASSERT_GE(preloaderAt, 0);
  ASSERT_GE(gameAt, 0);
  // 3.5 s + 0.2 s gives the 3.7 s floor, and 1e-6 absorbs floating-point rounding. The ceiling of
  // 3.8 s leaves a tenth of a second for the frame in which the load happens.
  EXPECT_GE(gameAt - preloaderAt, 3.7 - 1e-6) << "reveal at 1 s, fade from 3.5 s for 0.2 s";
  EXPECT_LT(gameAt - preloaderAt, 3.8);
}

TEST_F(RunTest, BadCommandLinesEndWithAClearMessageAndNonZeroExit) {
  // The first line is valid and the second is not, so the expected "input script 2" shows that the
  // message points to the faulty line.
  std::ofstream(dir / "bad.txt") << "10 key LEFT\nnot-a-frame key UP\n";
  struct Case {
    std::string args;
    // A fragment looked for anywhere in the output, so the wording around it may change freely.
    const char* message;
  };
  // 18446744073709551616 is 2^64, one more than an unsigned 64-bit number can hold; a parser that
  // wrapped would take it for 0. "12x" checks that a number followed by other characters is
  // refused whole.
  const std::vector<Case> cases = {
      {"--frames", "--frames"},
      {"--no-such-option", "no-such-option"},
      {"--edition mars", "edition"},
      {"--headless --input " + Arg("missing.txt"), "missing.txt"},
      {"--headless --input " + Arg("bad.txt") + " --data-dir " + Arg("data"), "input script 2"},
      {"--headless --scene nowhere --data-dir " + Arg("data"), "unknown scene 'nowhere'"},
      // Numbers out of range would run for ever or stall the clock.
      {"--headless --frames -1", "--frames: expected a whole number from 1 to 1000000000, got '-1'"},
      {"--headless --frames 0", "--frames: expected a whole number from 1 to 1000000000, got '0'"},
      {"--headless --frames 18446744073709551616", "got '18446744073709551616'"},
      {"--headless --frames 12x", "got '12x'"},
      {"--headless --fixed-dt nan", "--fixed-dt: expected seconds above 0 and at most 1"},
      {"--headless --fixed-dt 1e308", "got '1e308'"},
      {"--headless --fixed-dt 0", "got '0'"},
      {"--headless --seed -3", "--seed: expected a whole number from 0 to 18446744073709551615, got '-3'"},
      {"--headless --window 450", "--window: expected WIDTHxHEIGHT, each from 64 to 8192 pixels"},
      {"--headless --window 0x975", "got '0x975'"},
      {"--headless --window 450x-975", "got '450x-975'"},
      {"--headless --window 100000x975", "got '100000x975'"},
      // Output files are checked before the run, not refused after it.
      {"--headless --frames 3 --data-dir " + Arg("data") + " --dump " + Arg("missing/d.json"),
       "cannot write the --dump file"},
      {"--headless --frames 3 --data-dir " + Arg("data") + " --record " + dir.string(), "is a folder"},
  };
  for (const Case& c : cases) {
    RunResult r = RunGame(c.args);
    // EXPECT rather than ASSERT lets the remaining cases run after one fails, and the arguments in
    // the message tell which one it was.
    EXPECT_NE(r.exitCode, 0) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

// A windowed run that plays a script still hears its window: SIGTERM (or closing the window) ends it
// instead of leaving it running until it is killed.
TEST_F(RunTest, AWindowedScriptedRunEndsOnSigterm) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the test script runs the tests under Xvfb)";
  std::ofstream(dir / "script.txt") << "5 key RIGHT\n";
  // These strings must outlive the spawn call, because argv below holds only pointers into them.
  const std::string binary = DOORSNAKE_BINARY, script = Arg("script.txt"), data = Arg("data");
  const char* argv[] = {binary.c_str(), "--input", script.c_str(), "--data-dir", data.c_str(), nullptr};
  // Set before the spawn, since the child is given this process's environment; the dummy driver
  // spares it a sound device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  pid_t pid = 0;
  // Spawned directly because the test needs the process id while the game is still running.
  ASSERT_EQ(posix_spawn(&pid, binary.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
  // Gives the program time to start. A SIGTERM that arrived before it was handled would kill the
  // process by default, and the WIFEXITED check at the end would fail.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  pid_t done = 0;
  // Up to 100 polls 100 ms apart, so about ten seconds. With WNOHANG, waitpid returns 0 while the
  // child still runs, which keeps the loop going.
  for (int i = 0; i < 100 && done == 0; ++i) {
    done = waitpid(pid, &status, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (done == 0) {
    // Killing and then reaping the child keeps a failed test from leaving a running game or a
    // zombie behind.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the run went on after SIGTERM";
  }
  // WIFEXITED is false for a process that a signal killed, so this tells a normal quit from a
  // death by SIGTERM.
  EXPECT_TRUE(WIFEXITED(status)) << "it quit by itself, as a closed window would";
}

// A screenshot is of the game: a --frames that ends in the boot lets the run go on until the game
// scene is up, and the log says so; the splash logs its load once, not once per frame.
TEST_F(RunTest, AScreenshotAfterAShortRunWaitsForTheGameScene) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the test script runs the tests under Xvfb)";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // 30 frames of 0.015625 s are about 0.47 s of game time, far short of the 3.7 s the splash alone
  // takes, so the requested end falls within the boot.
  RunResult r = RunGame("--frames 30 --fixed-dt 0.015625 --seed 1 --data-dir " + Arg("data") + " --screenshot " +
                            Arg("shot.png") + " --dump " + Arg("dump.json"),
                        apptest::kWindowedRunEnv);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(fs::is_regular_file(dir / "shot.png"));
  const nlohmann::json dump = ReadJson(dir / "dump.json");
  EXPECT_EQ(dump["activeScene"], "game");
  EXPECT_GT(dump["frame"].get<int>(), 30);
  // The frame in the log line must be the very one the dump reports.
  EXPECT_NE(r.output.find("--screenshot: went on to frame " + dump["frame"].dump()), std::string::npos) << r.output;
  std::size_t loaderLines = 0;
  for (std::size_t at = r.output.find("loader.progress"); at != std::string::npos;
       at = r.output.find("loader.progress", at + 1))
    ++loaderLines;
  EXPECT_EQ(loaderLines, 1u) << "the splash loads the next scene once\n" << r.output;
}

TEST_F(RunTest, SceneOptionSkipsTheBoot) {
  RunResult r = RunGame("--headless --frames 5 --scene game --data-dir " + Arg("data") + " --trace " + Arg("t.jsonl"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> loads;
  for (auto& line : ReadTrace(dir / "t.jsonl"))
    if (line["event"] == "SceneLoaded") loads.push_back(line["scene"]);
  // Exactly one load: neither startup nor preloader may come before the game scene.
  EXPECT_EQ(loads, (std::vector<std::string>{"game"}));
}

TEST(OptionsTest, ParsesEveryOption) {
  // The values all differ from each other, so one stored in the wrong field shows up.
  const char* argv[] = {"doorsnake",  "--headless", "--fixed-dt", "0.02",  "--frames", "12",
                        "--seed",     "9",          "--trace",    "t",     "--dump",   "d",
                        "--data-dir", "dd",         "--edition",  "china", "--scene",  "game"};
  ParseResult r = ParseOptions(static_cast<int>(std::size(argv)), argv);
  // Has to be an ASSERT, as the next line dereferences the optional.
  ASSERT_TRUE(r.options) << r.message;
  const Options& o = *r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
  EXPECT_EQ(o.frames, 12u);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.traceFile, "t");
  EXPECT_EQ(o.dumpFile, "d");
  EXPECT_EQ(o.dataDir, "dd");
  EXPECT_EQ(o.edition, "china");
  EXPECT_EQ(o.scene, "game");
  const char* help[] = {"doorsnake", "--help"};
  ParseResult h = ParseOptions(2, help);
  EXPECT_FALSE(h.options);
  // Help yields no options, yet the exit code is 0: a caller has to look at exitCode to tell it
  // from a bad command line.
  EXPECT_EQ(h.exitCode, 0);
  EXPECT_NE(h.message.find("--headless"), std::string::npos);
}

}  // namespace
