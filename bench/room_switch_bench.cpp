// A room switch as the level manager does it, headless with trigger areas: a new room copied from a
// stored template and entered (registries, doorways grouped and matched against the room next door,
// revive rings), and a switch into a known room (activation, Enter without a first visit, entry
// doorway, events, camera move). Printed, never asserted.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchLevel.hpp"
#include "platform/scene/Engine.h"
#include "world/Doorway.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelManagerLevelCaching.hpp"
#include "world/LevelSegment.hpp"

namespace {

using namespace plat;

constexpr const char* kRoom = "rooms/regular/room03_easy";

struct Level : BenchLevel {
  explicit Level(bool withRenderer = false) : BenchLevel(withRenderer) { room = engine.LoadTemplate(kRoom); }
  TemplateRef room;
};

// Copy and first visit of a room beside the start room, whose open doorway it faces.
void BM_NewRoomEntered(benchmark::State& state) {
  Level l;
  for (auto _ : state) {
    LevelSegment* room = l.manager->InstantiateSegment(l.room, {1, 0});
    room->Enter();
    benchmark::DoNotOptimize(room->GetDoorList().size());
    state.PauseTiming();
    l.engine.Destroy(&room->object());
    l.engine.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NewRoomEntered)->Unit(benchmark::kMicrosecond);

// Back and forth between the start room and the room to its right, both known.
void BM_SwitchIntoKnownRoom(benchmark::State& state) {
  Level l;
  LevelSegment* start = l.manager->GetActiveLevelSegment();
  l.manager->OnUseDoorway(start->GetDoorFromDirection(Direction::RIGHT).get());
  l.engine.Step();
  LevelSegment* right = l.manager->GetActiveLevelSegment();
  bool inStart = false;
  for (auto _ : state) {
    LevelSegment* from = inStart ? start : right;
    l.manager->OnUseDoorway(from->GetDoorFromDirection(inStart ? Direction::RIGHT : Direction::LEFT).get());
    inStart = !inStart;
    benchmark::DoNotOptimize(l.manager->GetActiveLevelSegment());
    state.PauseTiming();
    l.engine.Step();  // the switch's last wait, the camera move and the trigger pass
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SwitchIntoKnownRoom)->Unit(benchmark::kMicrosecond);

// A frame with two rooms awake and many asleep behind: what a long run costs per frame, the level's
// logic alone and with the renderer gathering what it would draw.
void FrameWithRoomsBehind(benchmark::State& state, bool withRenderer) {
  Level l(withRenderer);
  for (int i = 1; i <= state.range(0); ++i) {
    LevelSegment* room = l.manager->InstantiateSegment(l.room, Cell{0, -i});
    room->Enter();
    l.engine.Step();  // started, as every room is before it goes to sleep
    room->object().SetActive(false);
  }
  for (auto _ : state) l.engine.Step();
  state.SetLabel(std::to_string(state.range(0)) + " rooms asleep");
}
void BM_FrameWithRoomsBehind(benchmark::State& state) { FrameWithRoomsBehind(state, false); }
void BM_FrameWithRoomsBehind_WithRenderer(benchmark::State& state) { FrameWithRoomsBehind(state, true); }
BENCHMARK(BM_FrameWithRoomsBehind)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithRoomsBehind_WithRenderer)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
