// Listening to the game: a windowed run under Xvfb with SDL's disk audio driver writes the mixed output
// to a file, which must carry music from the first room on and nothing at all once the player has
// switched sound and music off (also when the music is switched off in the settings overlay, which
// must not bring it back when it closes).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int RunCommand(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<char> Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether any byte of the recording's last `part` is not zero (a silent mix is all zero bytes whatever
// the sample format; the start may hold the moments before a switch is pressed and its fade).
bool SoundInLast(const std::vector<char>& pcm, double part) {
  for (auto i = static_cast<std::size_t>(static_cast<double>(pcm.size()) * (1 - part)); i < pcm.size(); ++i)
    if (pcm[i] != 0) return true;
  return false;
}

class ListeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the test script runs the tests under Xvfb)";
    dir = fs::temp_directory_path() / ("doorsnake-listen-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  // The settings overlay's switches pressed in a headless run on the same store, as a player would.
  void Press(const std::vector<std::string>& toggles) {
    std::ofstream script(dir / "settings.txt");
    int frame = 20;
    script << frame << " click ButtonTopContext\n";
    for (const std::string& t : toggles) script << (frame += 20) << " click " << t << "\n";
    script << (frame += 20) << " click ButtonClose\n";
    script.close();
    ASSERT_EQ(RunCommand(std::string(DOORSNAKE_BINARY) + " --headless --scene game --data-dir " +
                         (dir / "data").string() + " --input " + (dir / "settings.txt").string()),
              0);
  }
  std::vector<char> Listen(const std::string& script = "") {
    const fs::path pcm = dir / "mix.raw";
    // The GL driver a window loads under Xvfb leaves a few bytes behind when it is unloaded at exit;
    // this run listens, and leaks are the other runs' business.
    std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + pcm.string() + " " +
                          DOORSNAKE_BINARY + " --scene game --frames 360 --data-dir " + (dir / "data").string();
    if (!script.empty()) {
      std::ofstream(dir / "play.txt") << script;
      command += " --input " + (dir / "play.txt").string();
    }
    EXPECT_EQ(RunCommand(command), 0) << command;
    return Read(pcm);
  }
  fs::path dir;
};

TEST_F(ListeningTest, MusicPlaysFromTheFirstRoom) {
  const std::vector<char> pcm = Listen();
  ASSERT_FALSE(pcm.empty()) << "the disk audio driver wrote nothing";
  EXPECT_TRUE(SoundInLast(pcm, 0.5)) << "the music is silent";
}

TEST_F(ListeningTest, SoundAndMusicSwitchedOffAreSilent) {
  Press({"ToggleSound", "ToggleMusic"});
  const std::vector<char> pcm = Listen();
  ASSERT_FALSE(pcm.empty());
  EXPECT_TRUE(std::all_of(pcm.begin(), pcm.end(), [](char c) { return c == 0; })) << "not one sample";
}

TEST_F(ListeningTest, MusicSwitchedOffInTheOverlayStaysOffWhenItCloses) {
  Press({"ToggleSound"});  // no click sounds: only the music could be heard
  const std::vector<char> pcm = Listen("30 click ButtonTopContext\n60 click ToggleMusic\n90 click ButtonClose\n");
  ASSERT_FALSE(pcm.empty());
  EXPECT_FALSE(SoundInLast(pcm, 0.25)) << "the music came back when the overlay closed";
}

}  // namespace
