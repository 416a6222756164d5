#pragma once
// A shop: pushed hard until the run has its first shop, then kept apart by the distance rule.
#include "world/RoomData.hpp"

class ShopRoomData : public RoomData {
 public:
  int GetIntIdForType() const override { return 5; }
  std::string GetFolder() const override { return "shop"; }
  float GetRoomMultiplier(int numberOfAddedSegments, const LevelStats& stats, Cell mapPos) const override;
};
