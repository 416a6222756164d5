/*
 * Keeps the run's record of created rooms and of unused exits. Both outlive the room objects: when
 * a room is released, its entry stays with an empty reference and its exits are parked under a
 * number instead of a doorway address. When the room is rebuilt, RebindRoom fills the entry again,
 * and UnparkLockedDoor followed by BindLockedDoor ties the exit to the new doorway. The queries at
 * the end read the same room list, some skipping rooms without a live object and some not.
 */
#include "world/LevelStats.hpp"

#include <algorithm>
#include <cstdlib>

#include "world/RoomData.hpp"
#include "world/ShopRoomData.hpp"

void LevelStats::RecordRoom(plat::Component& segment, const RoomData* roomData, Cell mapPos) {
  _allSegments.push_back(CreatedSegment{plat::Ref<plat::Component>(&segment), roomData, mapPos});
  ++_addedSegments;
}

void LevelStats::AddLockedDoor(const void* doorway, plat::Connection connection) {
  ++_unusedExits;
  _lockedDoors.push_back(LockedDoor{doorway, std::move(connection)});
}

// The entry stays in the list and _unusedExits is untouched, so a parked exit still counts as
// unused. Numbers start at 1, which leaves 0 to mean that no exit was found.
std::uint64_t LevelStats::ParkLockedDoor(const void* doorway) {
  auto it = std::find_if(_lockedDoors.begin(), _lockedDoors.end(),
                         [doorway](const LockedDoor& d) { return d.doorway && d.doorway == doorway; });
  if (it == _lockedDoors.end()) return 0;
  it->connection.Disconnect();
  // The address may be reused by a doorway built later: a parked exit is found by its number only.
  it->doorway = nullptr;
  it->parked = ++_lastParked;
  return it->parked;
}

bool LevelStats::UnparkLockedDoor(std::uint64_t parked, const void* doorway) {
  auto it = std::find_if(_lockedDoors.begin(), _lockedDoors.end(),
                         [parked](const LockedDoor& d) { return d.parked == parked; });
  if (it == _lockedDoors.end()) return false;
  it->parked = 0;
  it->doorway = doorway;
  return true;
}

void LevelStats::BindLockedDoor(const void* doorway, plat::Connection connection) {
  for (LockedDoor& d : _lockedDoors)
    if (d.doorway == doorway) d.connection = std::move(connection);
}

// Needs no Disconnect, since parking already did that. The test for 0 matters because entries that
// are not parked hold 0.
void LevelStats::ForgetParkedDoorway(std::uint64_t parked) {
  auto it = std::find_if(_lockedDoors.begin(), _lockedDoors.end(),
                         [parked](const LockedDoor& d) { return parked && d.parked == parked; });
  if (it == _lockedDoors.end()) return;
  _lockedDoors.erase(it);
  --_unusedExits;
}

// Must run while the room object is still alive: an entry whose reference is already empty is not
// marked.
void LevelStats::ReleasedRoom(Cell mapPos) {
  for (CreatedSegment& s : _allSegments)
    if (s.mapPos == mapPos && s.segment.get()) s.released = true;
}

void LevelStats::RebindRoom(plat::Component& segment, Cell mapPos) {
  for (CreatedSegment& s : _allSegments)
    if (s.mapPos == mapPos && !s.segment.get()) {
      s.segment = plat::Ref<plat::Component>(&segment);
      s.released = false;
    }
}

void LevelStats::ForgetLockedDoor(const void* doorway) {
  auto it = std::find_if(_lockedDoors.begin(), _lockedDoors.end(),
                         [doorway](const LockedDoor& d) { return d.doorway && d.doorway == doorway; });
  if (it == _lockedDoors.end()) return;
  it->connection.Disconnect();
  _lockedDoors.erase(it);
  --_unusedExits;
}

std::vector<plat::Component*> LevelStats::Segments(bool (*keep)(const RoomData*, std::type_index),
                                                   std::type_index type) const {
  std::vector<plat::Component*> out;
  for (const CreatedSegment& s : _allSegments)
    if (plat::Component* c = s.segment.get(); c && keep(s.roomData, type)) out.push_back(c);
  return out;
}

std::vector<plat::Component*> LevelStats::GetAllSegments() const {
  return Segments([](const RoomData*, std::type_index) { return true; }, typeid(void));
}

namespace {
bool IsShop(const RoomData* r, std::type_index) { return dynamic_cast<const ShopRoomData*>(r) != nullptr; }
}  // namespace

std::vector<plat::Component*> LevelStats::GetShopSegments() const { return Segments(IsShop, typeid(void)); }

// Counts released shops too, unlike GetShopSegments: with two live shops and one released, this
// gives 3 and the list holds 2.
int LevelStats::GetShopRoomCount() const {
  int count = 0;
  for (const CreatedSegment& s : _allSegments)
    if (IsShop(s.roomData, typeid(void)) && (s.released || s.segment.get())) ++count;
  return count;
}

// No value means no room was recorded at all; an empty list means none of that type is live. The
// type must match exactly, so a derived room type does not count.
std::optional<std::vector<plat::Component*>> LevelStats::GetAddedSegmentsFromType(std::type_index type) const {
  if (_allSegments.empty()) return std::nullopt;
  return Segments([](const RoomData* r, std::type_index t) { return r && std::type_index(typeid(*r)) == t; }, type);
}

// Distance in steps along the grid, released rooms included: from (2,1) to (5,-1) is 3 + 2 = 5.
// INT_MAX when no room has the type.
int LevelStats::GetLowestGridDistanceToSimilar(std::type_index type, Cell mapPos) const {
  int lowest = INT_MAX;
  for (const CreatedSegment& s : _allSegments) {
    if (!s.roomData || std::type_index(typeid(*s.roomData)) != type) continue;
    const int d = std::abs(s.mapPos.x - mapPos.x) + std::abs(s.mapPos.y - mapPos.y);
    lowest = std::min(lowest, d);
  }
  return lowest;
}
