// Frame cost of the renderer with many sprites, headless: gathering, sorting and building passes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"

namespace {

using namespace plat;

// Accepts everything and keeps nothing, so the cost measured is ours, not a GPU's.
class CountingVideo final : public IVideo {
 public:
  bool Init(const VideoConfig&) override { return true; }
  // The first id is 1, and each texture gets a new one.
  TextureId CreateTexture(const ImageData&, bool) override { return ++textures; }
  void UpdateTexture(TextureId, const ImageData&) override {}
  void DestroyTexture(TextureId) override {}
  int DrawableWidth() const override { return 1080; }
  int DrawableHeight() const override { return 1920; }
  void BeginFrame() override {}
  void Draw(const DrawPass& pass) override { quads += pass.quads.size(); }
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  void SetFullscreen(bool) override {}
  bool IsFullscreen() const override { return false; }
  TextureId textures = 0;
  std::size_t quads = 0;
};

// One engine with two cameras and a field of sprites under the Snake object, stepped once so that
// the timed loops begin on a started scene.
struct Scene {
  explicit Scene(bool withVideo, int sprites, int groupSize) : engine(EngineConfig{}, MakeBackends(withVideo)) {
    renderer = &Renderer::Install(engine);
    Camera& world = engine.CreateObject("Main")->AddComponent<Camera>();
    world.SetMain(true);
    world.SetOrthographicSize(20);
    // The two masks are complementary: layer 5 belongs to the UI camera and the other layers to
    // the main one, so no link is in view of both.
    world.SetCullingMask(~(1u << 5));
    Camera& ui = engine.CreateObject("CameraUI")->AddComponent<Camera>();
    ui.SetDepth(1);
    ui.SetCullingMask(1u << 5);
    ui.SetClearsBackground(false);

    // The fixed seed, with unsigned arithmetic wrapping at 32 bits, gives the same scene on each
    // run with the same arguments. All draws share one sequence, so adding or reordering a call
    // changes what follows it and makes timings incomparable.
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    ObjectRef snake = engine.CreateObject("Snake");
    Object* group = nullptr;
    const char* layers[] = {"Floor", "Default", "UI"};
    for (int i = 0; i < sprites; ++i) {
      // The first test also keeps a group size of 0 away from the modulo; links then hang directly
      // from Snake. With size 10, links 0 to 9 share the group made at i = 0 and link 10 opens the
      // next.
      if (groupSize > 0 && i % groupSize == 0) {
        group = engine.CreateObject("Group", snake.get()).get();
        group->AddComponent<SortingGroup>().SetSortingOrder(static_cast<std::int32_t>(next() % 50));
      }
      ObjectRef link = engine.CreateObject("Link", group ? group : snake.get());
      // Cast before subtracting, because the remainder is unsigned: 5 becomes -15, while 5u - 20
      // would wrap to a huge number.
      link->transform().SetLocalPosition(
          {static_cast<float>(next() % 40) - 20, static_cast<float>(next() % 40) - 20, 0});
      link->transform().SetLocalEulerAngles({0, 0, static_cast<float>(next() % 360)});
      if (next() % 10 == 0) link->SetLayer(5);
      auto& r = link->AddComponent<SpriteRenderer>(Sprites::White());
      r.SetSortingLayer(layers[next() % 3]);
      r.SetSortingOrder(static_cast<std::int32_t>(next() % 200) - 100);
    }
    engine.Step();  // starts everything and uploads the texture
  }
  // Static because it runs in the initializer list, before the engine exists. Without video the
  // pointer stays null.
  static Backends MakeBackends(bool withVideo) {
    Backends b;
    if (withVideo) b.video = std::make_unique<CountingVideo>();
    return b;
  }
  Engine engine;
  Renderer* renderer = nullptr;
};

void BM_RenderFrame_NoVideo(benchmark::State& state) {
  Scene scene(false, static_cast<int>(state.range(0)), 0);
  for (auto _ : state) {
    scene.renderer->RenderFrame();
    benchmark::DoNotOptimize(scene.renderer->lastFrame().data());
  }
  state.counters["drawn"] = static_cast<double>(scene.renderer->lastFrame().size());
}
BENCHMARK(BM_RenderFrame_NoVideo)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_RenderFrame_ToVideo(benchmark::State& state) {
  Scene scene(true, static_cast<int>(state.range(0)), 0);
  for (auto _ : state) scene.renderer->RenderFrame();
  state.counters["drawn"] = static_cast<double>(scene.renderer->lastFrame().size());
}
BENCHMARK(BM_RenderFrame_ToVideo)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The argument is the group size while the sprite count stays at 2,000: 10 gives 200 groups, 200
// gives 10.
void BM_RenderFrame_Grouped(benchmark::State& state) {
  Scene scene(true, 2000, static_cast<int>(state.range(0)));
  for (auto _ : state) scene.renderer->RenderFrame();
  state.counters["drawn"] = static_cast<double>(scene.renderer->lastFrame().size());
}
BENCHMARK(BM_RenderFrame_Grouped)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_EngineStep(benchmark::State& state) {
  Scene scene(false, static_cast<int>(state.range(0)), 0);
  for (auto _ : state) scene.engine.Step();
}
BENCHMARK(BM_EngineStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
