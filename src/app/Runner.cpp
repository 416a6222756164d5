#include "app/Runner.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/PrefsStoreReport.hpp"
#include "app/ScriptClickTarget.hpp"
#include "app/TraceAndDumpHooks.hpp"
#include "app/WindowSizePref.hpp"
#include "app/WindowedScriptInput.hpp"
#include "content/Catalogue.hpp"
#include "content/Content.hpp"
#include "frame/Dump.hpp"
#include "frame/QuillfenExtensions.hpp"
#include "frame/Trace.hpp"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/backend/desktop/SdlAudioDevice.h"
#include "platform/backend/desktop/SdlInput.h"
#include "platform/backend/desktop/SdlMixerDevice.h"
#include "platform/backend/desktop/SdlVideo.h"
#include "platform/backend/headless/HeadlessPlatformServices.h"
#include "platform/backend/headless/InputScriptInput.h"
#include "platform/backend/headless/InputScriptRecorder.h"
#include "platform/backend/headless/NullVideo.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/services/IPlatformServices.h"
#include "platform/ui/Ui.h"
#include "world/SeededRandom.hpp"

namespace {

class SteadyClock final : public plat::IClockSource {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  void WaitUntil(double deadline) override {
    const double left = deadline - Now();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
  }
};

// Returns the code it is given, so a caller can report and leave in one statement. Code 2 marks
// unusable arguments or script, code 1 something that could not be opened or created.
int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "doorsnake: %s\n", message.c_str());
  return code;
}

}  // namespace

int Runner::Run() {
  const Options& o = options_;

  // Input first: a broken script ends the run before anything opens.
  std::unique_ptr<plat::ScriptedInput> scripted;
  if (!o.inputFile.empty()) {
    plat::InputScriptResult script = plat::InputScript::Load(o.inputFile);
    if (!script) return Fail(script.error, 2);
    scripted = std::make_unique<plat::ScriptedInput>(std::move(*script.script));
  }
  if (!o.screenshotFile.empty() && o.headless) return Fail("--screenshot needs a window (drop --headless)", 2);
  // Files written at the end are checked now: a refusal then would waste the whole run.
  for (const auto& [option, path] : {std::pair{"--dump", &o.dumpFile}, std::pair{"--record", &o.recordFile},
                                     std::pair{"--screenshot", &o.screenshotFile}}) {
    std::string why;
    if (!path->empty() && !plat::CanWriteFile(*path, &why))
      return Fail(std::string("cannot write the ") + option + " file " + why, 1);
  }

  const std::string dataDir = o.dataDir.empty() ? plat::DefaultDataDir() : o.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) return Fail("cannot create the data directory " + dataDir + ": " + ec.message(), 1);
  // Commits run on a writer thread: a stored value never makes a frame wait for the disk, and the
  // quit sequence (PlayerPrefs::Close) writes whatever is still queued. A second copy of the game on
  // the same folder keeps its values in memory and says so.
  plat::PrefsStore store = plat::OpenPrefsStore(dataDir);
  const bool folderInUse = store.folderInUse;
  plat::PlayerPrefs::Install(std::move(store.backend));
  // A headless run answers to its seed and scripts, not to the machine: no device locale (the game
  // starts in its default language unless one is stored).
  static plat::HeadlessPlatformServices headlessServices;
  if (o.headless) plat::InstallPlatformServices(&headlessServices);

  plat::EngineConfig config;
  config.headless = o.headless;
  config.fixedDt = o.fixedDt > 0 ? o.fixedDt : (o.headless ? 1.0 / 64.0 : 0.0);
  config.seed = o.seed.value_or(0);

  plat::Backends backends;
  const std::uint64_t lastScriptFrame = scripted ? scripted->LastFrame() : 0;
  plat::ScriptedInput* script = scripted.get();
  // --window is taken as asked; otherwise the size the player chose last (or the default) is fitted
  // to the display.
  plat::VideoConfig videoConfig;
  const std::optional<WindowSize> storedWindow = o.windowWidth > 0 ? std::nullopt : StoredWindowSize();
  if (o.windowWidth > 0) {
    videoConfig.width = o.windowWidth;
    videoConfig.height = o.windowHeight;
  } else if (storedWindow) {
    videoConfig.width = storedWindow->width;
    videoConfig.height = storedWindow->height;
  }
  videoConfig.fitToDisplay = o.windowWidth == 0;
  if (o.headless) {
    auto video = std::make_unique<plat::NullVideo>();
    video->Init(videoConfig);
    backends.video = std::move(video);
    if (scripted) backends.input = std::move(scripted);
  } else {
    auto video = std::make_unique<plat::SdlVideo>();
    if (!video->Init(videoConfig)) return Fail("could not open the game window (see the log above)", 1);
    backends.video = std::move(video);
    if (scripted)
      backends.input = std::make_unique<WindowedScriptInput>(std::move(scripted));
    else
      backends.input = std::make_unique<plat::SdlInput>();
  }
  if (config.fixedDt <= 0) backends.clock = std::make_unique<SteadyClock>();
  const std::optional<plat::WindowInfo> firstWindow = backends.video->Window();

  plat::SdlAudioDevice audioDevice;  // outlives the engine, whose mixer hooks into it
  plat::Engine engine(config, std::move(backends));
  if (o.seed) {
    // Every generator the game draws from, so a seeded run is reproducible.
    plat::EngineRandom().Seed(*o.seed);
    QuillfenExtensions::rng().Seed(static_cast<int>(*o.seed));
    SeededRandom::Seed(*o.seed);
  }
  plat::Renderer::Install(engine);
  plat::Physics::Install(engine);
  plat::Ui& ui = plat::Ui::Install(engine);
  // Scripts and recordings count points from the top left, as a screenshot reads; `click NAME` presses
  // where the element is drawn, through the pointer, as a player would.
  const auto screenHeight = [] { return static_cast<float>(plat::Screen::Height()); };
  if (script) {
    script->SetTopLeftOrigin(screenHeight);
    script->SetClickResolver([&ui](const plat::ScriptEvent& click) { return FindScriptClickTarget(ui, click); });
  }
  // Desktop sound goes to the opened device; without one (or headless) the virtual device keeps
  // playback timing exact and silent.
  std::unique_ptr<plat::IAudioDevice> mixer;
  if (!o.headless && audioDevice.Open()) mixer = plat::SdlMixerDevice::Create();
  if (!mixer) {
    if (!o.headless) plat::Log::Warning("No audio device: the game runs silent");
    mixer = std::make_unique<plat::VirtualAudioDevice>();
  }
  plat::AudioSystem::Install(engine, std::move(mixer));

  if (!o.traceFile.empty() && !Trace::Open(o.traceFile)) return Fail("cannot write the trace file " + o.traceFile, 1);
  InstallTraceAndDumpHooks(engine);

  content::RegisterCatalogue(engine, o.edition == "china" ? content::Edition::China : content::Edition::Global);
  InstallPrefsStoreReport(engine, folderInUse);
  const std::string first = o.scene.empty() ? std::string(content::kStartupScene) : o.scene;
  if (!engine.HasScene(first)) return Fail("unknown scene '" + first + "'", 2);
  engine.LoadScene(first, plat::LoadMode::Single);

  std::unique_ptr<plat::InputRecorder> recorder;
  if (!o.recordFile.empty()) {
    recorder = std::make_unique<plat::InputRecorder>();
    recorder->SetTopLeftOrigin(screenHeight);
  }

  std::uint64_t frameLimit = 0;
  if (o.frames)
    frameLimit = *o.frames;
  else if (o.headless)
    frameLimit = script ? lastScriptFrame + 1 : kDefaultHeadlessFrames;

  // A screenshot shows the game: when --frames would end the run before the game scene is up (during
  // the boot), the run goes on until it has been up for kScreenshotSettleSeconds (for at most
  // kScreenshotWaitFrames more frames) and says so.
  const bool waitForGame = !o.screenshotFile.empty() && frameLimit;
  std::optional<std::uint64_t> gameSince;  // the frame at whose end the game scene was the active one
  while (!engine.QuitRequested()) {
    engine.Step();
    if (recorder) recorder->Record(engine.time().frameCount, engine.input());
    if (plat::KeyDown(plat::Key::F11) && engine.video()) engine.video()->SetFullscreen(!engine.video()->IsFullscreen());
    if (plat::KeyDown(plat::Key::F10)) engine.RequestQuit();
    const std::uint64_t frame = engine.time().frameCount;
    if (waitForGame && !gameSince && engine.ActiveScene().name == content::kGameScene) gameSince = frame;
    if (!frameLimit || frame < frameLimit) continue;
    const bool gameDrawn = gameSince && frame > *gameSince;
    if (!waitForGame || (gameDrawn && frame == frameLimit)) break;  // ends where it was asked to
    if (gameDrawn && engine.time().timeSinceSceneLoad >= kScreenshotSettleSeconds) {
      plat::Log::Info("--screenshot: went on to frame " + std::to_string(frame) +
                      ", when the game scene had been up for a second (--frames " + std::to_string(frameLimit) +
                      " stopped in the boot)");
      break;
    }
    if (frame >= frameLimit + kScreenshotWaitFrames) {
      plat::Log::Warning("--screenshot: the game scene was not drawn " + std::to_string(kScreenshotWaitFrames) +
                         " frames after --frames " + std::to_string(frameLimit) + "; the picture shows the '" +
                         engine.ActiveScene().name + "' scene");
      break;
    }
  }

  int code = 0;
  if (script && !script->error().empty()) {
    Trace::Write("InputScriptStopped", {{"error", script->error()}});
    code = 2;
  }
  if (!o.screenshotFile.empty() && !engine.video()->SaveScreenshot(o.screenshotFile)) {
    plat::Log::Error("Could not save the screenshot " + o.screenshotFile);
    code = 1;
  }
  if (recorder && !recorder->WriteTo(o.recordFile)) {
    plat::Log::Error("Could not write the input recording " + o.recordFile);
    code = 1;
  }
  if (!o.dumpFile.empty() && !Dump::WriteFile(o.dumpFile)) {
    plat::Log::Error("Could not write the dump " + o.dumpFile);
    code = 1;
  }
  // A size the player chose by resizing the window is the next start's (a maximised or fullscreen
  // window leaves the stored size as it was).
  if (const std::optional<plat::WindowInfo> window = engine.video()->Window();
      window && firstWindow && o.windowWidth == 0 && !window->minimized && !window->maximized &&
      !engine.video()->IsFullscreen() && (window->width != firstWindow->width || window->height != firstWindow->height))
    StoreWindowSize({window->width, window->height});
  engine.Shutdown();
  Trace::Close();
  plat::PlayerPrefs::Close();
  return code;
}
