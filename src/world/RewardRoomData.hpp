#pragma once
// A reward room: rarer near another reward room (the distance rule).
#include "world/RoomData.hpp"

class RewardRoomData : public RoomData {
 public:
  int GetIntIdForType() const override { return 2; }
  float GetRoomMultiplier(int, const LevelStats& stats, Cell mapPos) const override {
    return GetDistToSimiarModifier(stats, mapPos);
  }
};
