#pragma once
// A puzzle room (pressure plates, or pushing). Its folder and settings follow its puzzle kind.
#include "world/RoomData.hpp"

class PuzzleRoomData : public RoomData {
 public:
  enum class PuzzleRoomType { REGULAR = 0, PUSH = 1 };

  PuzzleRoomType roomType = PuzzleRoomType::REGULAR;

  void ReadFields(const plat::FieldReader& r) override;
  int GetIntIdForType() const override { return 3; }
  // "puzzle/regular" or "puzzle/push".
  std::string GetFolder() const override;
  float GetRoomMultiplier(int, const LevelStats& stats, Cell mapPos) const override {
    return GetDistToSimiarModifier(stats, mapPos);
  }
  // "PuzzleRoomSettings", or "PushPuzzleRoomSettings" for push puzzles.
  RoomGeneratorSettings* GetRoomGeneratorFromResources() override;
};
