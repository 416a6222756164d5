// A room's colour map parsed as the room builder reads it: the unturned map, then its eight variants
// (four quarter turns, each also mirrored), with the room-type settings, so every cell also finds its
// tile type and element class. Goal: the whole of it in 10 us. Printed, never asserted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "platform/scene/Assets.h"
#include "world/ColorDataParser.hpp"
#include "world/ColorMap.hpp"
#include "world/RoomGeneratorSettings.hpp"

namespace {

constexpr double kGoalUs = 10;

void BM_ColorMapWithEightVariants(benchmark::State& state) {
  RoomGeneratorSettings::RegisterAssetTypes();
  const std::optional<ColorMap> map = ColorMap::Load("room03");
  const RoomGeneratorSettings* settings = plat::Assets::Load<RoomGeneratorSettings>("RegularRoomSettings");
  if (!map || !settings) return state.SkipWithError("room03 or RegularRoomSettings is missing");
  double totalUs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    ColorDataParser parser(*map, settings);
    for (int turn = 0; turn < 4; ++turn)
      for (bool flipped : {false, true}) {
        parser.ProcessData(static_cast<RoomData::RotationSpace>(turn), flipped);
        benchmark::DoNotOptimize(parser.GetTileDataFromCoordinate(0, 0));
      }
    totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["cells"] = map->width() * map->height();
  state.counters["ratio_to_goal"] = totalUs / static_cast<double>(state.iterations()) / kGoalUs;
}
BENCHMARK(BM_ColorMapWithEightVariants)->Unit(benchmark::kMicrosecond);

}  // namespace
