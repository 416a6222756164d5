// Cost of the tween phase with 1,000 running tweens of each kind, and of creating and finishing
// tweens. Printed by Google Benchmark, never asserted.
#include <benchmark/benchmark.h>

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace plat;

constexpr int kTweens = 1000;
constexpr double kStep = 1.0 / 64.0;

void Advance(FrameTime& t) {
  t.frameCount += 1;
  t.gameTime += kStep;
  t.realTimeSinceStart += kStep;
}

// Plain value tweens on a stand-alone facility: the bookkeeping and the ease alone.
void ValueTweens(benchmark::State& state) {
  FrameTime t;
  TweenEngine tweens(&t);
  static float values[kTweens];
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[i];
    Tweens::Float([v] { return *v; }, [v](float x) { *v = x; }, 100.0f, 1.0f + i * 0.001f)
        .Ease(static_cast<Ease>(1 + i % 31))
        .Loops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) {
    Advance(t);
    tweens.Update(t);
  }
  benchmark::DoNotOptimize(values[kTweens - 1]);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(ValueTweens);

// Transform tweens on scene objects, including the liveness check of every target. `range(0)`
// selects the operation: 0 local move, 1 world move under a parent, 2 blendable relative move.
void TransformTweens(benchmark::State& state) {
  Engine engine;
  Object* parent = engine.CreateObject("Parent").get();
  parent->transform().SetLocalScale({2, 2, 1});
  for (int i = 0; i < kTweens; ++i) {
    Object* o = engine.CreateObject("o", state.range(0) == 1 ? parent : nullptr).get();
    if (state.range(0) == 0) Tweens::LocalMove(o, {10, 5, 0}, 2.0f).Loops(-1, LoopType::Yoyo);
    if (state.range(0) == 1) Tweens::Move(o, {10, 5, 0}, 2.0f).Loops(-1, LoopType::Yoyo);
    if (state.range(0) == 2) Tweens::LocalMoveX(o, 1.0f, 2.0f).Relative().Blendable().Loops(-1, LoopType::Yoyo);
  }
  FrameTime t = engine.time();
  for (auto _ : state) {
    Advance(t);
    engine.tweens().Update(t);
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(TransformTweens)->Arg(0)->Arg(1)->Arg(2);

void PunchAndShake(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < kTweens; ++i) {
    Object* o = engine.CreateObject("o").get();
    if (i % 2 == 0)
      Tweens::PunchScale(o, {0.2f, 0.2f, 0.2f}, 0.5f, 10, 1).Loops(-1);
    else
      Tweens::ShakePosition(o, 0.5f, 1.0f, 20, 90, true).Loops(-1);
  }
  FrameTime t = engine.time();
  for (auto _ : state) {
    Advance(t);
    engine.tweens().Update(t);
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(PunchAndShake);

// 1,000 sequences of two moves, an interval and a callback.
void Sequences(benchmark::State& state) {
  Engine engine;
  int calls = 0;
  for (int i = 0; i < kTweens; ++i) {
    Object* o = engine.CreateObject("o").get();
    Tweens::Sequence()
        .Append(Tweens::LocalMoveX(o, 5, 0.3f))
        .Append(Tweens::LocalMoveY(o, 5, 0.3f))
        .AppendInterval(0.1f)
        .AppendCallback([&calls] { ++calls; })
        .Loops(-1, LoopType::Restart);
  }
  FrameTime t = engine.time();
  for (auto _ : state) {
    Advance(t);
    engine.tweens().Update(t);
  }
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(Sequences);

// Churn: 1,000 tweens created, finished in one pass (duration 0) and released.
void CreateAndFinish(benchmark::State& state) {
  Engine engine;
  Object* o = engine.CreateObject("o").get();
  FrameTime t = engine.time();
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) Tweens::LocalMoveX(o, static_cast<float>(i), 0.0f);
    Advance(t);
    engine.tweens().Update(t);
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(CreateAndFinish);

}  // namespace
