#pragma once
// An ordinary room with keys and doorways: the bulk of every run.
#include "world/RoomData.hpp"

class RegularRoomData : public RoomData {
 public:
  int GetIntIdForType() const override { return 1; }
  std::string GetFolder() const override { return "regular"; }
};
