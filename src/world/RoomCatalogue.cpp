/*
 * Registers the catalogue and room classes as data assets and fills the catalogue's two room lists
 * from authored JSON. Errors are reported per entry and reading goes on, so one bad entry does not
 * cost the rest of its list.
 */
#include "world/RoomCatalogue.hpp"

#include <string>

#include "world/BrokenRoomData.hpp"
#include "world/PuzzleRoomData.hpp"
#include "world/PylonRoomData.hpp"
#include "world/RegularRoomData.hpp"
#include "world/RewardRoomData.hpp"
#include "world/RoomData.hpp"
#include "world/ShopRoomData.hpp"

// A new kind of room needs its own line here, under its class name.
void RoomCatalogue::RegisterTypes() {
  plat::Assets::RegisterType<RoomCatalogue>("RoomCatalogue");
  plat::Assets::RegisterType<RegularRoomData>("RegularRoomData");
  plat::Assets::RegisterType<RewardRoomData>("RewardRoomData");
  plat::Assets::RegisterType<PuzzleRoomData>("PuzzleRoomData");
  plat::Assets::RegisterType<BrokenRoomData>("BrokenRoomData");
  plat::Assets::RegisterType<ShopRoomData>("ShopRoomData");
  plat::Assets::RegisterType<PylonRoomData>("PylonRoomData");
}

void RoomCatalogue::ReadFields(const plat::FieldReader& r) {
  startsegments = ReadRooms(r, "startsegments");
  segments = ReadRooms(r, "segments");
  r.Read("quarantine", quarantine);
  // Also reached when the list was authored but none of its entries could be loaded.
  if (startsegments.empty()) r.Error("startsegments", "the catalogue has no start room");
}

// Keeps the authored order, and a room listed twice appears twice. A missing field gives an empty
// list without an error.
std::vector<RoomData*> RoomCatalogue::ReadRooms(const plat::FieldReader& r, std::string_view field) {
  std::vector<RoomData*> rooms;
  const nlohmann::json* list = r.Raw(field);
  if (!list) return rooms;
  if (!list->is_array()) {
    r.Error(field, "expected a list of {\"asset\": room}");
    return rooms;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    // Names the entry in error messages, such as "segments[2]".
    const std::string entry = std::string(field) + "[" + std::to_string(i) + "]";
    const nlohmann::json& item = (*list)[i];
    if (!item.is_object() || !item.contains("asset") || !item["asset"].is_string()) {
      r.Error(entry, "expected {\"asset\": room}");
      continue;
    }
    // A room that is missing or broken is left out; the rest of the catalogue still plays.
    if (RoomData* room = plat::Assets::Load<RoomData>(item["asset"].get<std::string>()))
      rooms.push_back(room);
    else
      r.Error(entry, "names no loadable room");
  }
  return rooms;
}
