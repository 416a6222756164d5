#include "world/ShopRoomData.hpp"

#include "world/LevelStats.hpp"

float ShopRoomData::GetRoomMultiplier(int numberOfAddedSegments, const LevelStats& stats, Cell mapPos) const {
  // No shop can be the very first room chosen (2 x 0), and each later choice without one makes
  // a shop likelier.
  if (stats.GetShopRoomCount() == 0) return 2.0f * static_cast<float>(numberOfAddedSegments);
  return GetDistToSimiarModifier(stats, mapPos);
}
