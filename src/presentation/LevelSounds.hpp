#pragma once
// The rooms' cues: a sound on entering a room (its own for a shop), one when the keys of a room are all
// collected (unless its doors were open on arrival, so nothing was locked), one when a doorway slides
// open and one when the snake leaves through a doorway.
//
// The level's DoorwayCues calls RoomSwitched with the new room's facts on every room switch, and
// AllKeysCollected, DoorwayOpened and DoorExited from that room's key collection and doorways.
#include <cstdint>

#include "platform/scene/Component.h"

class RandomSound;

class LevelSounds : public plat::Component {
 public:
  plat::Ref<RandomSound> clearedSound, leftSound, changeRoom, enterShop, openedSound;  // each may be absent
  bool _didRoomHaveAllDoorsOpened = false;

  void RoomSwitched(bool isShop, bool allDoorsOpenOnArrival);
  void AllKeysCollected();
  void DoorwayOpened();
  void DoorExited();

 private:
  std::uint64_t _openedFrame = 0;  // the frame the opening sound last started in
};
