/*
 * Turns the command line into Options, or into an exit code and a message for the caller to print.
 * CLI11 does the first pass: it fills strings and flags and checks file existence and the edition.
 * The numeric values and the window size arrive as text and are then checked one after another, so
 * the first bad one ends the parse. Help returns code 0, a refusal code 2, both without options.
 */
#include "app/Options.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Runner.hpp"
#include "app/WindowSizePref.hpp"

namespace {

constexpr std::uint64_t kMaxFrames = 1'000'000'000;  // about six months of frames at 64 a second
constexpr double kMaxFixedDt = 1.0;

// The whole text as a number, or none (signs, spaces, fractions and values out of range are refused).
template <class T>
std::optional<T> Number(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // Overflow shows up in error, trailing characters in at: for "12a" the scan stops at the 'a',
  // short of end.
  if (error != std::errc{} || at != end || text.empty()) return std::nullopt;
  return value;
}

// Gives for example "doorsnake: --frames: expected a whole number from 1 to 1000000000, got '0'",
// then the hint about --help.
std::string Refused(const char* option, const std::string& expected, const std::string& given) {
  return std::string("doorsnake: ") + option + ": expected " + expected + ", got '" + given +
         "'\nRun with --help for the options.";
}

}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
  Options o;
  CLI::App app{"Doorsnake: steer the snake through an endless chain of rooms.", "doorsnake"};
  app.add_flag("--headless", o.headless,
               "no window, no sound; runs until --frames, else to the end of the input script, else for " +
                   std::to_string(Runner::kDefaultHeadlessFrames) + " frames");
  // Numbers are read as text and checked below, so a refusal names the option and its range.
  std::string fixedDt, frames, seed, window;
  // The returned pointer is kept because it later tells whether the option was given at all; the
  // bound text alone could not tell an absent value from an empty one.
  auto* fixedDtOpt =
      app.add_option("--fixed-dt", fixedDt, "every frame lasts S seconds, 0 < S <= 1 (default in headless: 1/64)")
          ->type_name("S");
  auto* framesOpt = app.add_option("--frames", frames, "stop after N frames, 1 <= N <= 1000000000")->type_name("N");
  auto* seedOpt = app.add_option("--seed", seed, "seed every random generator (0 to 2^64-1)")->type_name("N");
  app.add_option("--input", o.inputFile, "play an input script")->type_name("FILE")->check(CLI::ExistingFile);
  app.add_option("--record", o.recordFile, "write the input of this run as a script")->type_name("FILE");
  app.add_option("--trace", o.traceFile, "write game events as JSON lines")->type_name("FILE");
  app.add_option("--dump", o.dumpFile, "at exit, write the game state as one JSON object")->type_name("FILE");
  app.add_option("--data-dir", o.dataDir, "where the preference store lives (default $XDG_DATA_HOME/doorsnake)")
      ->type_name("DIR");
  app.add_option("--screenshot", o.screenshotFile,
                 "at exit, save the last frame as PNG (desktop); when --frames ends in the boot, the run goes on "
                 "until the game scene is drawn")
      ->type_name("FILE");
  app.add_option("--edition", o.edition, "global or china (the Chinese edition adds the compliance start-up flow)")
      ->check(CLI::IsMember({"global", "china"}));
  auto* windowOpt =
      app.add_option(
             "--window", window,
             "the window's size in pixels for this run, such as 450x975 (headless: the screen's); without it the "
             "window has the size it was last given, fitted to the display")
          ->type_name("WxH");
  app.add_option("--scene", o.scene, "load this scene directly and skip the boot (development and tests)")
      ->type_name("NAME");
  // CallForHelp derives from ParseError, so it must be caught first; in the other order a request
  // for help would end as an error with code 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, 2, std::string("doorsnake: ") + e.what() + "\nRun with --help for the options."};
  }
  if (*fixedDtOpt) {
    const std::optional<double> dt = Number<double>(fixedDt);
    // For a double, from_chars also accepts a minus sign, "inf" and "nan". NaN would slip through
    // both comparisons, since each is false for it, so isfinite has to be tested as well.
    if (!dt || !std::isfinite(*dt) || *dt <= 0 || *dt > kMaxFixedDt)
      return {std::nullopt, 2, Refused("--fixed-dt", "seconds above 0 and at most 1 (such as 0.015625)", fixedDt)};
    o.fixedDt = *dt;
  }
  if (*framesOpt) {
    const std::optional<std::uint64_t> n = Number<std::uint64_t>(frames);
    // Zero must not get through: the runner takes a frame limit of 0 as no limit.
    if (!n || *n < 1 || *n > kMaxFrames)
      return {std::nullopt, 2, Refused("--frames", "a whole number from 1 to 1000000000", frames)};
    o.frames = *n;
  }
  if (*seedOpt) {
    const std::optional<std::uint64_t> n = Number<std::uint64_t>(seed);
    if (!n) return {std::nullopt, 2, Refused("--seed", "a whole number from 0 to 18446744073709551615", seed)};
    // Zero is a valid seed; the optional keeps it apart from no seed given.
    o.seed = *n;
  }
  if (*windowOpt) {
    const std::optional<WindowSize> size = ParseWindowSize(window);
    if (!size)
      return {std::nullopt, 2,
              Refused("--window", "WIDTHxHEIGHT, each from 64 to 8192 pixels (such as 450x975)", window)};
    // Width and height are set together, and the runner looks at the width alone to see whether a
    // size was asked for.
    o.windowWidth = size->width;
    o.windowHeight = size->height;
  }
  return {o, 0, {}};
}
