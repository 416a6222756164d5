#pragma once
// The doorsnake program as a test runs it: a process with its output captured, the files it wrote
// read back, and a folder of its own for each test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace apptest {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// Put before the command of a game run that opens a window: the GL driver a window loads under Xvfb
// leaves a few bytes behind when it is unloaded at exit, in code the leak checker cannot name, so a
// windowed run leaves the game's leaks to the headless runs.
inline constexpr const char* kWindowedRunEnv = "ASAN_OPTIONS=detect_leaks=0";

// The game with these arguments (through the shell), with `env` (VAR=value ...) before it; -1 when it
// did not exit normally.
inline RunResult RunGame(const std::string& args, const std::string& env = "") {
  const std::string command = env + (env.empty() ? "" : " ") + DOORSNAKE_BINARY + " " + args + " 2>&1";
  RunResult r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A trace, one object per line.
inline std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

// A fresh folder per test, named after it, removed afterwards.
class GameDirTest : public ::testing::Test {
 protected:
  explicit GameDirTest(const char* prefix) : prefix_(prefix) {}
  void SetUp() override {
    // A parameterised test's name has a '/' before its parameter: one folder all the same.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '-');
    dir = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(::getpid()) + "-" + test);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Arg(const std::string& name) const { return (dir / name).string(); }
  std::filesystem::path dir;

 private:
  std::string prefix_;
};

}  // namespace apptest
