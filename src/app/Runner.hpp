#pragma once
// Runs the game: builds the engine with the backends the options ask for, boots the scenes and
// steps frames until the window closes, the frame budget or the input script ends.
#include "app/Options.hpp"

class Runner {
 public:
  // Frames a headless run lasts when neither --frames nor --input bounds it.
  static constexpr unsigned kDefaultHeadlessFrames = 600;
  // How long a run with --screenshot goes on past --frames for the game scene to come up, and how long
  // the scene is up before the picture is taken.
  static constexpr unsigned kScreenshotWaitFrames = 1200;
  static constexpr float kScreenshotSettleSeconds = 1.0f;

  explicit Runner(Options options) : options_(std::move(options)) {}
  int Run();  // the process exit code

 private:
  Options options_;
};
