#pragma once
// Level-generation statistics of the current run: the rooms created on the map (for the chance
// formula's distance and shop rules) and the doorways left locked behind (for the removal of
// doorways). One per game scene, next to the level manager; its counters start at 0.
//
// Rooms and doorways are read through their own members, so any segment and doorway class works:
// a segment offers `mapPos`, `GetRoomGenerator()` (with `roomData`) and `GetLockedDoors()` (a list
// of doorway pointers); a doorway offers the event `OnUsed`. Segments are scene components.
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "frame/Grid.hpp"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class RoomData;

class LevelStats : public plat::Component {
 public:
  // Once per newly created room, after its doorways were set up: the room is recorded and each of
  // its doorways that is not open counts as an unused exit until the snake uses it.
  template <class Segment>
  void CreatedRoom(Segment& segment) {
    const auto& generator = segment.GetRoomGenerator();
    const RoomData* roomData = generator ? generator->roomData : nullptr;
    RecordRoom(segment, roomData, segment.mapPos);
    for (auto&& doorway : segment.GetLockedDoors())
      if (doorway) AddLockedDoorway(*doorway);
  }
  template <class Segment>
  void EnterRoom(Segment&) {}

  template <class Door>
  void AddLockedDoorway(Door& doorway) {
    const void* id = &doorway;
    plat::Connection connection =
        doorway.OnUsed.Subscribe(plat::Owner(this), plat::ListenerKey("LevelStats.OnDoorwayUsed"),
                                 [this, id](auto&&...) { ForgetLockedDoor(id); });
    AddLockedDoor(id, std::move(connection));
  }
  // The snake used the doorway (or it is gone for another reason): it no longer counts as unused.
  // A doorway that was never counted changes nothing.
  template <class Door>
  void OnDoorwayUsed(Door& doorway) {
    ForgetLockedDoor(&doorway);
  }

  // A room the map releases takes its unused exits along under numbers (0: that doorway did not
  // count), so they keep counting; building the room again hands them to its new doorways.
  template <class Door>
  std::uint64_t ParkLockedDoorway(Door& doorway) {
    return ParkLockedDoor(&doorway);
  }
  template <class Door>
  void UnparkLockedDoorway(std::uint64_t parked, Door& doorway) {
    const void* id = &doorway;
    if (!parked || !UnparkLockedDoor(parked, id)) return;
    BindLockedDoor(id, doorway.OnUsed.Subscribe(plat::Owner(this), plat::ListenerKey("LevelStats.OnDoorwayUsed"),
                                                [this, id](auto&&...) { ForgetLockedDoor(id); }));
  }
  // A parked exit turned into wall by a new neighbour: it no longer counts.
  void ForgetParkedDoorway(std::uint64_t parked);
  // The room at mapPos was released by the map (it is remembered, not gone), and later built again
  // there: the one recorded there.
  void ReleasedRoom(Cell mapPos);
  void RebindRoom(plat::Component& segment, Cell mapPos);

  int GetAddedSegments() const { return _addedSegments; }
  int GetUnusedExits() const { return _unusedExits; }
  int GetMinNumberOfExits() const { return _minNumberOfExits; }
  float GetMinNumberOfExitsMultiplier() const { return _minNumberOfExitsMultiplier; }
  void SetMinNumberOfExits(int value) { _minNumberOfExits = value; }
  void SetMinNumberOfExitsMultiplier(float value) { _minNumberOfExitsMultiplier = value; }
  // Doorways may be removed by chance only while more exits are unused than the minimum asks.
  bool CanRemoveDoors() const {
    return _minNumberOfExitsMultiplier * static_cast<float>(_minNumberOfExits) < static_cast<float>(_unusedExits);
  }

  // Every created segment that still exists, in creation order.
  std::vector<plat::Component*> GetAllSegments() const;
  // The created segments whose room is a shop (built now).
  std::vector<plat::Component*> GetShopSegments() const;
  // Shop rooms met in this run that are still on the map, built or released: what the room chances
  // read.
  int GetShopRoomCount() const;
  // The created segments whose room is exactly of that class; none (not an empty list) before
  // any room was created.
  std::optional<std::vector<plat::Component*>> GetAddedSegmentsFromType(std::type_index type) const;
  template <class T>
  std::optional<std::vector<plat::Component*>> GetAddedSegmentsFromType() const {
    return GetAddedSegmentsFromType(std::type_index(typeid(T)));
  }
  // Smallest Manhattan distance on the map from mapPos
  // to a created room exactly of that class; INT_MAX when there is none.
  int GetLowestGridDistanceToSimilar(std::type_index type, Cell mapPos) const;

 private:
  struct CreatedSegment {
    plat::Ref<plat::Component> segment;
    const RoomData* roomData = nullptr;  // kept with the record: the distance rule needs it after all
    Cell mapPos;
    bool released = false;  // remembered by the map while its segment is not built
  };
  struct LockedDoor {
    const void* doorway = nullptr;  // identity only, never dereferenced; none while parked
    plat::Connection connection;
    std::uint64_t parked = 0;
  };

  void RecordRoom(plat::Component& segment, const RoomData* roomData, Cell mapPos);
  void AddLockedDoor(const void* doorway, plat::Connection connection);
  void ForgetLockedDoor(const void* doorway);
  std::uint64_t ParkLockedDoor(const void* doorway);
  bool UnparkLockedDoor(std::uint64_t parked, const void* doorway);
  void BindLockedDoor(const void* doorway, plat::Connection connection);
  std::vector<plat::Component*> Segments(bool (*keep)(const RoomData*, std::type_index), std::type_index type) const;

  int _addedSegments = 0;
  int _unusedExits = 0;
  std::vector<CreatedSegment> _allSegments;
  std::vector<LockedDoor> _lockedDoors;
  std::uint64_t _lastParked = 0;
  int _minNumberOfExits = 7;
  float _minNumberOfExitsMultiplier = 1;
};
