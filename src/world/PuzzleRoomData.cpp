/*
 * Reads which kind of puzzle the room holds and derives both its folder and its settings name from
 * it, so the two stay in step.
 */
#include "world/PuzzleRoomData.hpp"

void PuzzleRoomData::ReadFields(const plat::FieldReader& r) {
  RoomData::ReadFields(r);
  // A missing field keeps the current kind silently; an unknown value keeps it too, but is
  // reported.
  if (const nlohmann::json* v = r.Raw("roomType")) {
    if (*v == "REGULAR" || *v == 0)
      roomType = PuzzleRoomType::REGULAR;
    else if (*v == "PUSH" || *v == 1)
      roomType = PuzzleRoomType::PUSH;
    else
      r.Error("roomType", "expected REGULAR or PUSH");
  }
}

std::string PuzzleRoomData::GetFolder() const {
  return roomType == PuzzleRoomType::PUSH ? "puzzle/push" : "puzzle/regular";
}

RoomGeneratorSettings* PuzzleRoomData::GetRoomGeneratorFromResources() {
  return LoadSettingsNamed(roomType == PuzzleRoomType::PUSH ? "PushPuzzleRoomSettings" : "PuzzleRoomSettings");
}
