// Frame cost with a long snake: a 300-link tail coiled on screen following the head, headless, with the
// trigger pass (every link is a trigger area), the links' row draw order, turning pictures and, in
// the second case, the renderer's gathering and sorting. The first prints the ratio of its logic time
// to the goal of 83 us a frame (at or below 1 meets it).
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Catalogue.hpp"
#include "content/TailContent.hpp"
#include "platform/backend/headless/NullVideo.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerArea.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"
#include "snake/SnakeTailManager.hpp"

namespace {

using namespace plat;

struct LongSnake {
  explicit LongSnake(int links, bool withRenderer) : engine(EngineConfig{}, MakeBackends(withRenderer)) {
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
    Physics::Install(engine);
    if (withRenderer) {
      Renderer::Install(engine);
      Camera& camera = engine.CreateObject("Main Camera")->AddComponent<Camera>();
      camera.SetMain(true);
      camera.SetOrthographicSize(12);
    }
    content::RegisterCatalogue(engine);
    tail = &engine.CreateObject("tail")->AddComponent<SnakeTailManager>();
    tail->linkTemplate = engine.LoadTemplate(content::kTailLinkTemplate);
    ObjectRef head = engine.CreateObject("head");
    head->SetTag("Player");
    head->AddComponent<TriggerArea>().SetCircle(0.3f);
    SnakeStats& stats = head->AddComponent<SnakeStats>();
    stats._extraSegments = links - stats._startLength;
    mover = &head->AddComponent<SnakeMover>();
    engine.Step();
    // An outward square spiral (legs 1, 1, 2, 2, 3, ...) coils the snake on screen without ever
    // crossing itself; one link grows per move until the tail is complete.
    mover->OnNewMoveStarted.Subscribe(Owner::Process(), ListenerKey("spiral"), [this] { NextSpiralStep(); });
    Turn(Dir::RIGHT);
    while (tail->GetLinkCount() < links) engine.Step();
  }
  using Dir = GenericControlScheme::Direction;
  void Turn(Dir d) { mover->ProcessInput(InputEvent(d, GenericControlScheme::InputType::MOVE)); }
  void NextSpiralStep() {
    static constexpr Dir kTurns[] = {Dir::RIGHT, Dir::UP, Dir::LEFT, Dir::DOWN};
    if (++stepsInLeg < leg / 2 + 1) return;
    stepsInLeg = 0;
    ++leg;
    Turn(kTurns[leg % 4]);
  }
  int leg = 0;
  int stepsInLeg = 0;
  static Backends MakeBackends(bool withRenderer) {
    Backends b;
    if (withRenderer) b.video = std::make_unique<NullVideo>();
    return b;
  }
  Engine engine;
  SnakeTailManager* tail = nullptr;
  SnakeMover* mover = nullptr;
};

void BM_TailFrame(benchmark::State& state) {
  LongSnake snake(static_cast<int>(state.range(0)), false);
  for (auto _ : state) snake.engine.Step();
  state.counters["links"] = snake.tail->GetLinkCount();
  // Seconds per frame over the goal: (goal x iterations / time), inverted.
  constexpr double kGoalSeconds = 83e-6;
  state.counters["ratio_to_goal"] =
      benchmark::Counter(kGoalSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TailFrame)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_TailFrame_WithRenderer(benchmark::State& state) {
  LongSnake snake(static_cast<int>(state.range(0)), true);
  for (auto _ : state) snake.engine.Step();
  state.counters["links"] = snake.tail->GetLinkCount();
}
BENCHMARK(BM_TailFrame_WithRenderer)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
