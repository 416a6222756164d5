// Cost of one trigger pass with a moving circle among 2,000 static cell boxes (the spatial trees
// keep it far from pairwise), and of an overlap query over the same field. Printed, never asserted.
#include <benchmark/benchmark.h>

#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerArea.h"
#include "platform/scene/Engine.h"

namespace {

class Listener : public plat::Component {
 public:
  int contacts = 0;
  void OnContactBegin(const plat::Contact&) override { ++contacts; }
  void OnContactEnd(const plat::Contact&) override { ++contacts; }
};

constexpr int kColumns = 50, kRows = 40;  // 2,000 cells

// A field of static cells, one moving head, everything started.
struct Field {
  plat::Engine engine;
  plat::Physics& physics = plat::Physics::Install(engine);
  plat::Object* head = nullptr;

  Field() {
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        plat::Object& cell = *engine.CreateObject("cell");
        cell.transform().SetPosition({static_cast<float>(x), static_cast<float>(y)});
        auto& area = cell.AddComponent<plat::TriggerArea>(plat::TriggerArea::Box{{0.8f, 0.8f}});
        area.SetStatic(true);
        cell.AddComponent<Listener>();
      }
    head = engine.CreateObject("head").get();
    head->SetTag("Player");
    head->AddComponent<plat::TriggerArea>(plat::TriggerArea::Circle{0.3f});
    head->AddComponent<Listener>();
    engine.Step();
  }
};

void TriggerPassMovingCircleAmongStaticBoxes(benchmark::State& state) {
  Field field;
  int step = 0;
  for (auto _ : state) {
    // Walk the grid a third of a cell at a time, so passes alternate between begins, ends and none.
    const int i = step++ % (kColumns * 3 * kRows);
    const float x = static_cast<float>(i % (kColumns * 3)) / 3.0f;
    const float y = static_cast<float>(i / (kColumns * 3));
    field.head->transform().SetPosition({x, y});
    field.physics.TriggerPass();
  }
  benchmark::DoNotOptimize(field.head->GetComponent<Listener>()->contacts);
  state.counters["areas"] = static_cast<double>(field.physics.AreaCount());
}
BENCHMARK(TriggerPassMovingCircleAmongStaticBoxes);

void OverlapCircleAmongStaticBoxes(benchmark::State& state) {
  Field field;
  int i = 0;
  for (auto _ : state) {
    const float x = static_cast<float>(i % kColumns) + 0.5f;
    const float y = static_cast<float>((i / kColumns) % kRows);
    ++i;
    benchmark::DoNotOptimize(field.physics.OverlapCircle({x, y}, 0.49f));
  }
}
BENCHMARK(OverlapCircleAmongStaticBoxes);

}  // namespace
