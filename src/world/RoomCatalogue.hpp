#pragma once
// The authored catalogue of rooms: the rooms a run may start in, the rooms that can follow (their
// order breaks ties of the chance line) and the quarantine a chosen room gets. A data asset; the
// game scene's LevelRandomizer takes its lists.
#include <string_view>
#include <vector>

#include "platform/scene/Assets.h"

class RoomData;

class RoomCatalogue : public plat::DataAsset {
 public:
  static constexpr std::string_view kDefaultPath = "rooms/catalogue";

  // The data-asset types of the catalogue: the catalogue itself and every kind of room.
  static void RegisterTypes();

  std::vector<RoomData*> startsegments;
  std::vector<RoomData*> segments;
  int quarantine = 10;

  void ReadFields(const plat::FieldReader& r) override;

 private:
  static std::vector<RoomData*> ReadRooms(const plat::FieldReader& r, std::string_view field);
};
