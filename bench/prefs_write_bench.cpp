// A stored value as the frame sees it: the time PlayerPrefs::SetInt takes on the main thread with the
// game's store (SQLite in a temporary folder behind the writer thread), and, for comparison, with
// the store committing each value itself before returning. Goal: 50 us per value (the frame's share;
// the commit itself follows on the writer). Printed, never asserted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/BackgroundPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

using namespace plat;

constexpr double kGoalUs = 50;

void Writes(benchmark::State& state, bool background) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("doorsnake-prefs-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  auto sqlite = std::make_unique<SqlitePrefs>(dir.string());
  if (background)
    PlayerPrefs::Install(std::make_unique<BackgroundPrefs>(std::move(sqlite)));
  else
    PlayerPrefs::Install(std::move(sqlite));
  int i = 0;
  double totalUs = 0, worstUs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    PlayerPrefs::SetInt("Bench/Value" + std::to_string(i % 8), i);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    totalUs += us;
    worstUs = std::max(worstUs, us);
    ++i;
  }
  PlayerPrefs::Close();  // the writer's queue is flushed here, outside the timed calls
  PlayerPrefs::Install(nullptr);
  std::filesystem::remove_all(dir);
  state.counters["worst_us"] = worstUs;
  state.counters["ratio_to_goal"] = totalUs / static_cast<double>(state.iterations()) / kGoalUs;
}

void BM_PrefWriteOnTheWriterThread(benchmark::State& state) { Writes(state, true); }
BENCHMARK(BM_PrefWriteOnTheWriterThread)->Unit(benchmark::kMicrosecond);

void BM_PrefWriteCommittedBeforeReturning(benchmark::State& state) { Writes(state, false); }
BENCHMARK(BM_PrefWriteCommittedBeforeReturning)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
