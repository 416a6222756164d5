// A long walk through the rooms, headless with trigger areas and the whole catalogue (so rooms carry
// their keys and pickups): from each room on through a doorway into a room not on the map yet where
// there is one, else back through a known one. After 10 and after 1,000 new rooms it measures the
// cost of a frame (the level idle between switches) and the resident size of the process, and prints
// each figure after 1,000 rooms over the one after 10: the goal is at most 1.1 for both. It also
// times every frame of the walk from 10 to 1,000 rooms (switches, rooms built and built again, loads):
// the slowest against the budget of 830 us.
// Printed, never asserted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchLevel.hpp"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "world/Doorway.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelSegment.hpp"

namespace {

using namespace plat;

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Walk : BenchLevel {
  // As the game runs headless, with the renderer gathering what it would draw.
  Walk() : BenchLevel(true) { pick.Seed(7); }

  // One switch: into a new room where a doorway leads to one, else through any doorway.
  void Next() {
    LevelSegment* here = manager->GetActiveLevelSegment();
    std::vector<std::shared_ptr<Doorway>> fresh, any;
    for (const std::shared_ptr<Doorway>& d : here->GetDoorList()) {
      if (d->GetDirection() == Direction::NONE) continue;
      const Cell to = here->mapPos + d->GetDirection();
      const bool known = manager->GetInstantiatedSegment(to) || manager->GetReleasedRoom(to);
      (known ? any : fresh).push_back(d);
    }
    const auto& from = fresh.empty() ? any : fresh;
    if (from.empty()) return;
    Doorway& exit = *from[static_cast<std::size_t>(pick.Range(0, static_cast<int>(from.size())))];
    exit.Open(true);  // only an open doorway lets the snake out
    manager->OnUseDoorway(&exit);
    TimedStep();
    TimedStep();
  }

  // A frame of the walk, timed: the switches, new rooms built, released ones built again (their
  // templates loaded anew) and the cache's loads all fall in these frames.
  void TimedStep() {
    const auto start = std::chrono::steady_clock::now();
    engine.Step();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    walkFrames.push_back(spent.count());
  }
  // The slowest frame of the walk, and the one that only 1 % of its frames exceed.
  double WalkFrameMicroseconds(double quantile) {
    if (walkFrames.empty()) return 0;
    std::vector<double> sorted = walkFrames;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<std::size_t>(quantile * static_cast<double>(sorted.size() - 1))];
  }

  void WalkUntil(std::size_t rooms) {
    for (int switches = 0; manager->GetRoomCount() < rooms && switches < 200000; ++switches) Next();
  }

  // Microseconds per frame, the level idle.
  double FrameMicroseconds(int frames) {
    for (int i = 0; i < 60; ++i) engine.Step();  // the camera settles, the room left goes to sleep
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine.Step();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
  }

  Prng pick;
  std::vector<double> walkFrames;
};

void BM_LongWalk(benchmark::State& state) {
  for (auto _ : state) {
    Walk w;
    w.WalkUntil(10);
    const double frame10 = w.FrameMicroseconds(2000);
    const double rss10 = ResidentMegabytes();
    const double live10 = static_cast<double>(Registry::LiveCount());
    w.walkFrames.clear();
    w.WalkUntil(1000);
    const double worst = w.WalkFrameMicroseconds(1.0), p99 = w.WalkFrameMicroseconds(0.99);
    const double frame1000 = w.FrameMicroseconds(2000);
    const double rss1000 = ResidentMegabytes();
    const double live1000 = static_cast<double>(Registry::LiveCount());
    state.counters["frame_us_10"] = frame10;
    state.counters["frame_us_1000"] = frame1000;
    state.counters["rss_mb_10"] = rss10;
    state.counters["rss_mb_1000"] = rss1000;
    state.counters["live_10"] = live10;  // objects and components
    state.counters["live_1000"] = live1000;
    state.counters["frame_ratio"] = frame1000 / frame10;
    state.counters["rss_ratio"] = rss1000 / rss10;
    // Frames of the walk from room 10 to 1,000 against the budget of 830 us for a switch or a load.
    constexpr double kFrameBudget = 830;
    state.counters["walk_frame_worst_us"] = worst;
    state.counters["walk_frame_p99_us"] = p99;
    state.counters["walk_frame_worst_ratio"] = worst / kFrameBudget;
    state.counters["walk_frames_over_budget"] = static_cast<double>(
        std::count_if(w.walkFrames.begin(), w.walkFrames.end(), [](double us) { return us > kFrameBudget; }));
    state.counters["rooms_on_map"] = static_cast<double>(w.manager->GetRoomCount());
    state.counters["rooms_built"] = static_cast<double>(w.manager->GetAllSegments().size());
  }
}
BENCHMARK(BM_LongWalk)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
