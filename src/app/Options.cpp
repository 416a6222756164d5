#include "app/Options.hpp"

#include <CLI/CLI.hpp>

ParseResult ParseOptions(int argc, const char* const* argv) {
  Options o;
  CLI::App app{"Doorsnake: steer the snake through an endless chain of rooms.", "doorsnake"};
  app.add_flag("--headless", o.headless, "no window, no sound; runs until --frames or the end of the input script");
  app.add_option("--fixed-dt", o.fixedDt, "every frame lasts S seconds (default in headless: 1/64)")
      ->check(CLI::PositiveNumber)
      ->type_name("S");
  std::uint64_t frames = 0, seed = 0;
  auto* framesOpt = app.add_option("--frames", frames, "stop after N frames")->type_name("N");
  auto* seedOpt = app.add_option("--seed", seed, "seed every random generator")->type_name("N");
  app.add_option("--input", o.inputFile, "play an input script")->type_name("FILE")->check(CLI::ExistingFile);
  app.add_option("--record", o.recordFile, "write the input of this run as a script")->type_name("FILE");
  app.add_option("--trace", o.traceFile, "write game events as JSON lines")->type_name("FILE");
  app.add_option("--dump", o.dumpFile, "at exit, write the game state as one JSON object")->type_name("FILE");
  app.add_option("--data-dir", o.dataDir, "where the preference store lives (default $XDG_DATA_HOME/doorsnake)")
      ->type_name("DIR");
  app.add_option("--screenshot", o.screenshotFile, "at exit, save the last frame as PNG (desktop)")->type_name("FILE");
  app.add_option("--edition", o.edition, "global or china (the Chinese edition adds the compliance start-up flow)")
      ->check(CLI::IsMember({"global", "china"}));
  app.add_option("--scene", o.scene, "load this scene directly and skip the boot (development and tests)")
      ->type_name("NAME");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, 2, std::string("doorsnake: ") + e.what() + "\nRun with --help for the options."};
  }
  if (*framesOpt) o.frames = frames;
  if (*seedOpt) o.seed = seed;
  return {o, 0, {}};
}
