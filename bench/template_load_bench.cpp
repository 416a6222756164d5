// What a room template costs the frame that loads it and the memory it keeps while cached: the
// load the room cache asks for (file read and parse of one room of the built set, the cache emptied
// first), the bytes a loaded room keeps on the heap, and a copy spawned from a loaded room. Goals: a
// load fits in 0.83 ms (a twentieth of a 60 Hz frame), a resident room in 64 KB. Printed, never
// asserted.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Catalogue.hpp"
#include "platform/physics/Physics.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Blueprint.h"
#include "platform/scene/Engine.h"

namespace {

using namespace plat;

constexpr double kLoadGoalUs = 830;
constexpr double kResidentGoalBytes = 64 * 1024;

// Every built room template, by template name.
std::vector<std::string> BuiltRooms() {
  std::vector<std::string> out;
  const std::filesystem::path dir = std::filesystem::path(DOORSNAKE_GENERATED_DIR) / "rooms";
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".room") {
      std::filesystem::path rel = std::filesystem::relative(e.path(), DOORSNAKE_GENERATED_DIR);
      rel.replace_extension();
      out.push_back(rel.generic_string());
    }
  std::sort(out.begin(), out.end());
  return out;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_RoomTemplateLoad(benchmark::State& state) {
  const std::vector<std::string> rooms = BuiltRooms();
  if (rooms.empty()) return state.SkipWithError("no built rooms (build the generated_assets target)");
  std::size_t next = 0;
  double worstUs = 0, totalUs = 0;
  std::int64_t loads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Blueprint::ClearCache();
    const std::string& name = rooms[next++ % rooms.size()];
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    std::shared_ptr<const Blueprint> bp = Blueprint::Load(name);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(bp.get());
    worstUs = std::max(worstUs, us);
    totalUs += us;
    ++loads;
  }
  Blueprint::ClearCache();
  state.counters["worst_us"] = worstUs;
  state.counters["ratio_to_goal"] = totalUs / static_cast<double>(loads) / kLoadGoalUs;
  state.counters["worst_ratio_to_goal"] = worstUs / kLoadGoalUs;
}
BENCHMARK(BM_RoomTemplateLoad)->Unit(benchmark::kMicrosecond);

// The heap each built room's template keeps once loaded; with `withNodeView`, its node view too.
void TemplateResident(benchmark::State& state, bool withNodeView) {
  const std::vector<std::string> rooms = BuiltRooms();
  if (rooms.empty()) return state.SkipWithError("no built rooms (build the generated_assets target)");
  double perRoom = 0;
  for (auto _ : state) {
    Blueprint::ClearCache();
    malloc_trim(0);
    const std::size_t before = HeapInUse();
    std::vector<std::shared_ptr<const Blueprint>> kept;
    for (const std::string& name : rooms) {
      kept.push_back(Blueprint::Load(name));
      if (withNodeView && kept.back()) benchmark::DoNotOptimize(kept.back()->nodes().size());
    }
    perRoom = static_cast<double>(HeapInUse() - before) / static_cast<double>(rooms.size());
    kept.clear();
    Blueprint::ClearCache();
  }
  state.counters["bytes_per_room"] = perRoom;
  state.counters["ratio_to_goal"] = perRoom / kResidentGoalBytes;
}

void BM_RoomTemplateResident(benchmark::State& state) { TemplateResident(state, false); }
BENCHMARK(BM_RoomTemplateResident)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with every room's node view built too (Blueprint::nodes(), which keeps its records'
// fields as JSON): what a caller that reads nodes() in play adds to each room it reads.
void BM_RoomTemplateResidentWithNodeView(benchmark::State& state) { TemplateResident(state, true); }
BENCHMARK(BM_RoomTemplateResidentWithNodeView)->Unit(benchmark::kMillisecond)->Iterations(3);

// A copy of a loaded room (objects, components, fields), then its release; for comparison with the
// load, since the copy is what the frame of a room switch pays.
void BM_RoomTemplateSpawn(benchmark::State& state) {
  const std::vector<std::string> rooms = BuiltRooms();
  if (rooms.empty()) return state.SkipWithError("no built rooms (build the generated_assets target)");
  PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
  Engine engine;
  Physics::Install(engine);
  content::RegisterCatalogue(engine);
  const TemplateRef room = engine.LoadTemplate(rooms.front());
  for (auto _ : state) {
    ObjectRef copy = engine.Spawn(room, {40, 0, 0});
    benchmark::DoNotOptimize(copy.get());
    state.PauseTiming();
    engine.Destroy(copy.get());
    engine.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RoomTemplateSpawn)->Unit(benchmark::kMicrosecond);

}  // namespace
