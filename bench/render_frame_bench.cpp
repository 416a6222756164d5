// The draw of one game frame through the desktop renderer (GL 3.3; under Xvfb Mesa's llvmpipe): the
// game scene as a player first sees it (the title over the start room, its doorway particles
// running) drawn in full; a whole frame of it stepped, which redraws only what the particles
// changed; and the same frame when nothing changed. Counters per frame: draw calls, vertex bytes
// written, pixels redrawn. Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "content/Catalogue.hpp"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/backend/desktop/SdlVideo.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Ui.h"

namespace {

using namespace plat;

struct GameFrame {
  static Backends WithWindow(SdlVideo*& out) {
    Backends b;
    auto video = std::make_unique<SdlVideo>();
    VideoConfig config;  // the window size of cpu_vs_peer.sh
    config.width = 720;
    config.height = 1280;
    if (video->Init(config)) out = video.get(), b.video = std::move(video);
    return b;
  }
  GameFrame() : engine(Config(), WithWindow(video)) {
    if (!video) return;
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
    renderer = &Renderer::Install(engine);
    Physics::Install(engine);
    Ui::Install(engine);
    AudioSystem::Install(engine, std::make_unique<VirtualAudioDevice>());
    content::RegisterCatalogue(engine);
    engine.LoadScene("game", LoadMode::Single);
    for (int i = 0; i < 120; ++i) engine.Step();  // the title over the start room, particles running
  }
  static EngineConfig Config() {
    EngineConfig c;
    c.headless = false;
    c.fixedDt = 1.0 / 64.0;
    return c;
  }
  SdlVideo* video = nullptr;
  Engine engine;
  Renderer* renderer = nullptr;
};

void Count(benchmark::State& state, const SdlVideo& video, const Renderer& renderer) {
  const SdlVideo::FrameStats stats = video.LastFrameStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["vertex_bytes"] = static_cast<double>(stats.vertexBytes);
  state.counters["quads"] = static_cast<double>(renderer.lastFrame().size());
  state.counters["redrawn_pixels"] = static_cast<double>(stats.redrawnPixels);
  state.counters["redrawn_boxes"] = stats.redrawnBoxes;
}

// Gathering, sorting, batching and drawing one whole frame, then presenting it.
void BM_GameFrameDraw(benchmark::State& state) {
  GameFrame f;
  if (!f.video) return state.SkipWithError("no window: run under xvfb-run");
  for (auto _ : state) {
    f.renderer->ForceRedraw();
    f.video->RedrawAll();
    f.renderer->RenderFrame();
  }
  Count(state, *f.video, *f.renderer);
}
BENCHMARK(BM_GameFrameDraw)->Unit(benchmark::kMillisecond);

// A whole frame of the idle title: the frame's phases, then the redraw of what changed.
void BM_TitleFrameStep(benchmark::State& state) {
  GameFrame f;
  if (!f.video) return state.SkipWithError("no window: run under xvfb-run");
  double pixels = 0;
  for (auto _ : state) {
    f.engine.Step();
    pixels += static_cast<double>(f.video->LastFrameStats().redrawnPixels);
  }
  Count(state, *f.video, *f.renderer);
  state.counters["redrawn_pixels"] = pixels / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TitleFrameStep)->Unit(benchmark::kMillisecond);

// The same frame again: gathered and compared, shown without drawing.
void BM_UnchangedFrame(benchmark::State& state) {
  GameFrame f;
  if (!f.video) return state.SkipWithError("no window: run under xvfb-run");
  f.renderer->RenderFrame();
  const std::uint64_t drawn = f.renderer->framesDrawn();
  for (auto _ : state) f.renderer->RenderFrame();
  state.counters["frames_drawn"] = static_cast<double>(f.renderer->framesDrawn() - drawn);
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
