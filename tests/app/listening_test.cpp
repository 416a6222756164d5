// Listening to the game: a windowed run under Xvfb with SDL's disk audio driver writes the mixed output
// to a file, which must carry music from the first room on and nothing at all once the player has
// switched sound and music off (also when the music is switched off in the settings overlay, which
// must not bring it back when it closes), and the chime of a cleared room once its last key is taken.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "GameProcess.hpp"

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

// How strongly a tone sounds in the recording (float stereo at 48 kHz, as the game opens its device):
// for every 40 ms block of the left channel, the share of the block's energy at `hz` (Goertzel); the
// largest share over the recording. A block of a pure tone there gives about 0.5, silence 0.
double ToneShare(const std::vector<char>& pcm, double hz) {
  constexpr int kRate = 48000, kBlock = kRate / 25;
  const std::size_t frames = pcm.size() / (2 * sizeof(float));
  const double w = 2 * std::numbers::pi * hz / kRate;
  double best = 0;
  for (std::size_t start = 0; start + kBlock <= frames; start += kBlock) {
    double s1 = 0, s2 = 0, energy = 0;
    for (std::size_t i = start; i < start + kBlock; ++i) {
      float x = 0;
      std::memcpy(&x, pcm.data() + i * 2 * sizeof(float), sizeof x);
      const double s0 = x + 2 * std::cos(w) * s1 - s2;
      s2 = s1;
      s1 = s0;
      energy += static_cast<double>(x) * x;
    }
    if (energy < 1e-6) continue;
    const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
    best = std::max(best, power / (energy * kBlock));
  }
  return best;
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
  std::vector<char> Listen(const std::string& script = "", const std::string& arguments = "--frames 360") {
    const fs::path pcm = dir / "mix.raw";
    std::string command = std::string(apptest::kWindowedRunEnv) +
                          " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + pcm.string() + " " + DOORSNAKE_BINARY +
                          " --scene game " + arguments + " --data-dir " + (dir / "data").string();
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

// The chime's top note (C7): no other sound of a run without music sounds it.
constexpr double kClearedChimeHz = 2093.0;

// Seed 3 at 1/64 s a frame: up into room 0,1, round it over both keys (the second, at frame 626, clears
// the room and opens its doorways), on until frame 1000; without the last key, the same run until frame
// 615. The frames run faster than the sound plays, so the run goes on long after the key for the chime
// to be heard out.
TEST_F(ListeningTest, TheRoomClearedChimeSoundsAfterTheLastKey) {
  Press({"ToggleMusic"});  // the music would hide the chime; the sounds stay on
  const std::string path = "20 key UP\n170 key LEFT\n255 key UP\n375 key RIGHT\n500 key DOWN\n620 key LEFT\n";
  const std::vector<char> cleared = Listen(path, "--seed 3 --fixed-dt 0.015625 --frames 1000");
  const std::vector<char> notYet = Listen(path, "--seed 3 --fixed-dt 0.015625 --frames 615");
  ASSERT_FALSE(cleared.empty());
  ASSERT_FALSE(notYet.empty());
  EXPECT_GT(ToneShare(cleared, kClearedChimeHz), 0.1) << "no chime after the last key";
  EXPECT_LT(ToneShare(notYet, kClearedChimeHz), 0.05) << "a chime before the room was cleared";
}

}  // namespace
