// Frame cost of the engine loop: an empty frame, and 1,000 objects each with a per-frame step and a
// running tween. Printed by Google Benchmark, never asserted.
#include <benchmark/benchmark.h>

#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"

namespace {

class Spinner : public plat::Component {
 public:
  void OnUpdate() override {
    plat::Vec3 e = transform().localEulerAngles();
    e.z += 1;
    transform().SetLocalEulerAngles(e);
  }
};

void EmptyFrame(benchmark::State& state) {
  plat::Engine engine;
  for (auto _ : state) engine.Step();
}
BENCHMARK(EmptyFrame);

void ThousandObjectsWithStepAndTween(benchmark::State& state) {
  plat::Engine engine;
  for (int i = 0; i < 1000; ++i) {
    plat::ObjectRef o = engine.CreateObject("o");
    o->AddComponent<Spinner>();
    plat::Tweens::LocalMove(o.get(), {10, 0, 0}, 1000.0f).Loops(-1, plat::LoopType::Yoyo);
  }
  engine.Step();
  for (auto _ : state) engine.Step();
}
BENCHMARK(ThousandObjectsWithStepAndTween);

}  // namespace
