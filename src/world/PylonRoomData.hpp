#pragma once
// A pylon room; folder "Pylon" from the class name, chance as an ordinary room.
#include "world/RoomData.hpp"

class PylonRoomData : public RoomData {
 public:
  int GetIntIdForType() const override { return 6; }
};
