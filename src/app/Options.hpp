#pragma once
// The command line of the doorsnake program.
#include <cstdint>
#include <optional>
#include <string>

struct Options {
  bool headless = false;
  double fixedDt = 0;  // 0: real time (desktop) or 1/64 (headless)
  std::optional<std::uint64_t> frames;
  std::optional<std::uint64_t> seed;
  std::string inputFile, recordFile, traceFile, dumpFile, dataDir, screenshotFile;
  std::string edition = "global";         // global | china
  std::string scene;                      // load this scene directly, skipping the boot
  int windowWidth = 0, windowHeight = 0;  // 0: the default window (headless: the default screen)
};

struct ParseResult {
  std::optional<Options> options;  // none: exit with `exitCode` (help printed, or an error)
  int exitCode = 0;
  std::string message;  // what to print (help text on stdout, errors on stderr)
};

ParseResult ParseOptions(int argc, const char* const* argv);
