// Golden replays: seeded headless runs recorded as fixtures (tests/fixtures/replays/<name>/: the
// input script, the run's arguments and the expected trace). The game must still write the same
// trace, event by event. scripts/regen-replays.sh rewrites them after a change made on purpose.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const fs::path kReplays = fs::path(DOORSNAKE_FIXTURES_DIR) / "replays";

std::vector<std::string> ReplayNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(kReplays, ec))
    if (e.is_directory()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the game with these arguments, without a shell (the arguments come from files), its
// output discarded. The exit code, or -1 when it did not exit normally.
int RunGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string binary = DOORSNAKE_BINARY;
  argv.push_back(binary.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct TraceLine {
  std::string text;
  nlohmann::json event;  // discarded (is_discarded()) when the line is not JSON
};

std::vector<TraceLine> ReadTrace(const fs::path& path) {
  std::vector<TraceLine> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    lines.push_back({std::move(line), std::move(event)});
  }
  return lines;
}

std::string FrameOf(const TraceLine& line) {
  return line.event.is_object() && line.event.contains("frame") ? line.event["frame"].dump() : "?";
}

// Empty when both traces hold the same events in the same order; otherwise the first difference,
// naming the replay, the event's index and frame, and both lines.
std::string FirstDifference(const std::string& replay, const std::vector<TraceLine>& expected,
                            const std::vector<TraceLine>& actual) {
  const std::size_t common = std::min(expected.size(), actual.size());
  std::ostringstream out;
  for (std::size_t i = 0; i < common; ++i) {
    const TraceLine &e = expected[i], &a = actual[i];
    if (!e.event.is_discarded() && !a.event.is_discarded() && e.event == a.event) continue;
    out << replay << ": event " << i << " differs (frame " << FrameOf(e) << " expected, " << FrameOf(a)
        << " actual)\n  expected: " << e.text << "\n  actual:   " << a.text;
    if (expected.size() != actual.size())
      out << "\n  and the traces differ in length: " << expected.size() << " expected, " << actual.size() << " actual";
    return out.str();
  }
  if (expected.size() == actual.size()) return {};
  out << replay << ": the traces agree for " << common << " events, then differ in length: " << expected.size()
      << " expected, " << actual.size() << " actual\n  first extra line: "
      << (expected.size() > common ? "expected " + expected[common].text : "actual " + actual[common].text);
  return out.str();
}

class GoldenReplayTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("doorsnake-golden-" + std::to_string(::getpid()) + "-" + GetParam());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // One headless run of the replay, with a data directory of its own; the trace it wrote.
  std::vector<TraceLine> Play(const fs::path& replay, const std::string& run) {
    std::ifstream argsFile(replay / "args.txt");
    std::vector<std::string> args{"--headless"};
    std::copy(std::istream_iterator<std::string>(argsFile), std::istream_iterator<std::string>(),
              std::back_inserter(args));
    const fs::path trace = dir / (run + ".jsonl");
    for (const std::string& extra : {std::string("--input"), (replay / "input.txt").string(), std::string("--data-dir"),
                                     (dir / run).string(), std::string("--trace"), trace.string()})
      args.push_back(extra);
    EXPECT_EQ(RunGame(args), 0) << GetParam() << " (" << run << ")";
    return ReadTrace(trace);
  }

  fs::path dir;
};

TEST_P(GoldenReplayTest, TheGameWritesTheRecordedTraceEveryTime) {
  const fs::path replay = kReplays / GetParam();
  const std::vector<TraceLine> expected = ReadTrace(replay / "expected.jsonl");
  ASSERT_FALSE(expected.empty()) << GetParam() << ": no expected.jsonl (scripts/regen-replays.sh writes it)";
  const std::vector<TraceLine> first = Play(replay, "first"), second = Play(replay, "second");
  // Two runs that disagree mean the run is not reproducible, which is a fault of its own.
  const std::string unstable = FirstDifference(GetParam() + " (first run against second)", first, second);
  EXPECT_TRUE(unstable.empty()) << unstable;
  const std::string changed = FirstDifference(GetParam(), expected, first);
  EXPECT_TRUE(changed.empty()) << changed;
}

INSTANTIATE_TEST_SUITE_P(Replays, GoldenReplayTest, ::testing::ValuesIn(ReplayNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param;
                           std::replace_if(
                               n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                               '_');
                           return n;
                         });

}  // namespace
