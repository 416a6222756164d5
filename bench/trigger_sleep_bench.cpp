// What sleeping rooms cost the trigger pass and the queries. A level keeps the rooms behind the snake
// in memory but deactivated; each room here is an 11 x 11 grid of static cell boxes (121 areas) under
// one root, rooms 40 units apart, with one moving head walking the single awake room. The argument is
// the number of sleeping rooms. Printed, never asserted.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

constexpr int kRoomSide = 11;  // 121 cells a room
constexpr float kRoomSpacing = 40;

struct Level {
  plat::Engine engine;
  plat::Physics& physics = plat::Physics::Install(engine);
  std::vector<plat::Object*> rooms;  // [0] is awake
  plat::Object* head = nullptr;

  explicit Level(int sleeping) {
    for (int i = 0; i <= sleeping; ++i) rooms.push_back(&Room(i));
    head = engine.CreateObject("head").get();
    head->SetTag("Player");
    head->AddComponent<plat::TriggerArea>(plat::TriggerArea::Circle{0.3f});
    head->AddComponent<Listener>();
    engine.Step();  // everything starts while awake, as rooms do before the snake leaves them
    for (int i = 1; i <= sleeping; ++i) rooms[static_cast<std::size_t>(i)]->SetActive(false);
    engine.Step();
  }

  plat::Object& Room(int index) {
    plat::Object& root = *engine.CreateObject("room" + std::to_string(index));
    root.transform().SetPosition({static_cast<float>(index) * kRoomSpacing, 0});
    for (int y = 0; y < kRoomSide; ++y)
      for (int x = 0; x < kRoomSide; ++x) {
        plat::Object& cell = *engine.CreateObject("cell", &root);
        cell.transform().SetLocalPosition(
            {static_cast<float>(x - kRoomSide / 2), static_cast<float>(y - kRoomSide / 2)});
        auto& area = cell.AddComponent<plat::TriggerArea>(plat::TriggerArea::Box{{0.8f, 0.8f}});
        area.SetStatic(true);
        cell.AddComponent<Listener>();
      }
    return root;
  }

  // The head's i-th stop: a third of a cell at a time along the rows of the awake room.
  plat::Vec2 Stop(int i) const {
    constexpr int kPerRow = kRoomSide * 3;
    i %= kPerRow * kRoomSide;
    return {static_cast<float>(i % kPerRow) / 3.0f - kRoomSide / 2, static_cast<float>(i / kPerRow - kRoomSide / 2)};
  }
};

void Arguments(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond); }

// One frame's trigger pass while the head walks the awake room.
void TriggerPassWithSleepingRooms(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  int step = 0;
  for (auto _ : state) {
    level.head->transform().SetPosition(level.Stop(step++));
    level.physics.TriggerPass();
  }
  benchmark::DoNotOptimize(level.head->GetComponent<Listener>()->contacts);
  state.counters["areas"] = static_cast<double>(level.physics.AreaCount());
}
BENCHMARK(TriggerPassWithSleepingRooms)->Apply(Arguments);

// A pressure plate's check: one small overlap query at the head's cell.
void OverlapCircleWithSleepingRooms(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  int step = 0;
  for (auto _ : state) benchmark::DoNotOptimize(level.physics.OverlapCircle(level.Stop(step++), 0.1f));
}
BENCHMARK(OverlapCircleWithSleepingRooms)->Apply(Arguments);

// A room switch: the next room wakes, the current one goes to sleep, then the pass that follows.
// The head is moved along so each pass has its contacts to end and begin.
void RoomSwitchWithSleepingRooms(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)) + 1);  // one more, so that there is a room to switch to
  std::size_t awake = 0;
  for (auto _ : state) {
    const std::size_t next = awake == 0 ? 1 : 0;
    level.rooms[next]->SetActive(true);
    level.rooms[awake]->SetActive(false);
    level.head->transform().SetPosition({static_cast<float>(next) * kRoomSpacing, 0});
    level.physics.TriggerPass();
    awake = next;
  }
  benchmark::DoNotOptimize(level.head->GetComponent<Listener>()->contacts);
}
BENCHMARK(RoomSwitchWithSleepingRooms)->Apply(Arguments);

}  // namespace
