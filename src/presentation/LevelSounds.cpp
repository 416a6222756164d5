/*
 * RoomSwitched stores whether the doors were open, so it has to run before AllKeysCollected for
 * the same room.
 */
#include "presentation/LevelSounds.hpp"

#include "presentation/RandomSound.hpp"

void LevelSounds::RoomSwitched(bool isShop, bool allDoorsOpenOnArrival) {
  _didRoomHaveAllDoorsOpened = allDoorsOpenOnArrival;
  // A shop without a sound of its own uses changeRoom.
  RandomSound* sound = isShop && enterShop ? enterShop.get() : changeRoom.get();
  if (sound) sound->Play();
}

void LevelSounds::AllKeysCollected() {
  if (_didRoomHaveAllDoorsOpened) return;
  if (RandomSound* sound = clearedSound.get()) sound->Play();
}

void LevelSounds::DoorExited() {
  if (RandomSound* sound = leftSound.get()) sound->Play();
}
