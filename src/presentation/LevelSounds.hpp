#pragma once
// The rooms' cues: a sound on entering a room (its own for a shop), one when the keys of a room are all
// collected (unless its doors were open on arrival, so nothing was locked) and one when the snake
// leaves through a doorway.
//
// The level manager's room switch calls RoomSwitched with the new room's facts; that room's
// all-keys-collected and doorway OnUsed events call AllKeysCollected and DoorExited.
#include "platform/scene/Component.h"

class RandomSound;

class LevelSounds : public plat::Component {
 public:
  plat::Ref<RandomSound> clearedSound, leftSound, changeRoom, enterShop;  // each may be absent
  bool _didRoomHaveAllDoorsOpened = false;

  void RoomSwitched(bool isShop, bool allDoorsOpenOnArrival);
  void AllKeysCollected();
  void DoorExited();
};
