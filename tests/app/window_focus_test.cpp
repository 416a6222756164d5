// The game's window under a real window manager (openbox on its own Xvfb screen of 1280 x 720, a
// landscape display smaller than the default window): the first window fits the display, minimising
// or leaving the window pauses a live run, which stays paused with the pause screen up when the
// player comes back, a hidden window waits a tenth of a second a frame, and a size the player gives
// the window is the next start's.
#include <cstdlib>
#include <fstream>
#include <string>

#include "GameProcess.hpp"

namespace {

const std::filesystem::path kPlayScript =
    std::filesystem::path(DOORSNAKE_FIXTURES_DIR).parent_path() / "app" / "window_manager_run.sh";

using apptest::GameDirTest;
using apptest::ReadJson;
using apptest::ReadTrace;

bool Has(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null").c_str()) == 0;
}

class WindowFocusTest : public GameDirTest {
 protected:
  WindowFocusTest() : GameDirTest("doorsnake-window-") {}
  void SetUp() override {
    GameDirTest::SetUp();
    if (!Has("xvfb-run") || !Has("openbox") || !Has("xdotool"))
      GTEST_SKIP() << "needs xvfb-run, openbox and xdotool (scripts/setup.sh installs them)";
    std::ofstream(dir / "keys.txt") << "90 key Up\n";
  }
  // The game's arguments on this test's folder, with the window the run asks for ("" for none).
  std::string Game(int frames, const std::string& window = "") const {
    return "game --scene game --seed 5 --frames " + std::to_string(frames) + " --data-dir " + Arg("data") +
           " --trace " + Arg("t.jsonl") + " --dump " + Arg("d.json") + (window.empty() ? "" : " --window " + window);
  }
  // Plays `steps` (window_manager_run.sh) on a fresh screen; the game's exit code.
  int Play(const std::string& steps) {
    std::filesystem::remove(dir / "t.jsonl");
    std::ofstream(dir / "steps") << steps;
    const std::string command = std::string(apptest::kWindowedRunEnv) + " DOORSNAKE=" + DOORSNAKE_BINARY +
                                " xvfb-run -a -s '-screen 0 1280x720x24' bash " + kPlayScript.string() + " " +
                                dir.string() + " >" + Arg("play.log") + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(WindowFocusTest, MinimisingOrLeavingALiveRunPausesItUntilThePlayerResumes) {
  // Another copy of the game opens first, so the run's own window has the focus until it is taken.
  const std::string other = "other --scene game --frames 100000 --data-dir " + Arg("other") + "\n";
  const struct {
    const char* what;
    std::string before;  // steps before the game starts
    const char* leave;   // the step that takes the window from the player
    const char* cause;   // the change that paused the run
  } cases[] = {
      {"minimised", "", "minimize", "minimized"},
      {"another window takes the focus", other, "focus-other", "lost"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Play(c.before + Game(500) + " --input " + Arg("keys.txt") + "\nuntil OnGameStarted\n" + c.leave +
                   "\nsleep 2\nrestore\nsleep 1\nwait\n"),
              0)
        << "see " << Arg("play.log");
    const auto trace = ReadTrace(dir / "t.jsonl");
    int started = -1, paused = -1, causedBy = -1;
    for (int i = 0; i < static_cast<int>(trace.size()); ++i) {
      const auto& e = trace[i];
      if (e["event"] == "OnGameStarted") started = i;
      if (e["event"] == "WindowPause" && causedBy < 0) {
        EXPECT_EQ(e["cause"], c.cause);
        causedBy = i;
      }
      if (e["event"] == "OnGamePaused" && paused < 0) paused = i;
      EXPECT_NE(e["event"], "OnGameResumed") << "nothing resumes the run but the player";
      EXPECT_NE(e["event"], "OnGameEnded") << "the snake died unseen";
    }
    ASSERT_GE(started, 0);
    ASSERT_GT(causedBy, started);
    EXPECT_EQ(paused, causedBy + 1) << "the window's change pauses the run in its frame";
    const auto dump = ReadJson(dir / "d.json");
    EXPECT_EQ(dump["state"], "PAUSED");
    EXPECT_EQ(dump["focus"]["button"], "ButtonResume") << "the pause screen is up, its Resume focused";
    EXPECT_EQ(dump["window"]["minimized"], false);
  }
}

TEST_F(WindowFocusTest, AHiddenWindowWaitsATenthOfASecondAFrame) {
  ASSERT_EQ(Play(Game(300) + "\nuntil SceneLoaded\nsleep 1\nminimize\nsleep 2\nrestore\nwait\n"), 0)
      << "see " << Arg("play.log");
  const auto trace = ReadTrace(dir / "t.jsonl");
  double hiddenAt = -1, shownAt = -1;
  std::uint64_t hiddenFrame = 0, shownFrame = 0;
  for (const auto& e : trace) {
    if (e["event"] != "WindowFocus") continue;
    if (e["change"] == "minimized") hiddenAt = e["t"], hiddenFrame = e["frame"];
    if (e["change"] == "restored") shownAt = e["t"], shownFrame = e["frame"];
  }
  ASSERT_GE(hiddenAt, 0);
  ASSERT_GT(shownFrame, hiddenFrame);
  // Game time is the frames' clamped real time: a frame that waited for the display's 60 Hz would add
  // a sixtieth, one of the hidden window's a tenth (the clamp), whatever the machine's load.
  EXPECT_GE((shownAt - hiddenAt) / static_cast<double>(shownFrame - hiddenFrame), 0.09);
}

TEST_F(WindowFocusTest, TheFirstWindowFitsTheDisplayAndASizeThePlayerChoseIsTheNextStarts) {
  ASSERT_EQ(Play(Game(200) + "\nuntil SceneLoaded\nresize 300 600\nwait\n"), 0) << "see " << Arg("play.log");
  auto window = ReadJson(dir / "d.json")["window"];
  EXPECT_EQ(window["usableBounds"], nlohmann::json::array({0, 0, 1280, 720}));
  EXPECT_EQ(window["size"], nlohmann::json::array({300, 600}));

  // The next start has the chosen size; --window overrides it for its run only.
  const struct {
    const char* what;
    std::string window;
    nlohmann::json size;
  } starts[] = {
      {"--window", "400x700", {400, 700}},
      {"the remembered size", "", {300, 600}},
  };
  for (const auto& s : starts) {
    SCOPED_TRACE(s.what);
    ASSERT_EQ(Play(Game(30, s.window) + "\nwait\n"), 0) << "see " << Arg("play.log");
    EXPECT_EQ(ReadJson(dir / "d.json")["window"]["size"], s.size);
  }
}

TEST_F(WindowFocusTest, TheDefaultWindowIsShrunkToTheLandscapeDisplayWithItsShape) {
  ASSERT_EQ(Play(Game(30) + "\nwait\n"), 0) << "see " << Arg("play.log");
  const auto window = ReadJson(dir / "d.json")["window"];
  // 540 x 960 in the 680 pixels a 720 high display leaves below a title bar.
  EXPECT_EQ(window["size"], nlohmann::json::array({382, 680}));
  EXPECT_EQ(window["focused"], true);
}

}  // namespace
