#pragma once
// A broken room; it shares the puzzle rooms' settings and keeps the class-name folder ("Broken").
#include "world/RoomData.hpp"

class BrokenRoomData : public RoomData {
 public:
  int GetIntIdForType() const override { return 4; }
  RoomGeneratorSettings* GetRoomGeneratorFromResources() override { return LoadSettingsNamed("PuzzleRoomSettings"); }
};
