#include "presentation/LevelSounds.hpp"

#include "platform/core/Time.h"
#include "presentation/RandomSound.hpp"

namespace {
void Play(const plat::Ref<RandomSound>& sound) {
  if (RandomSound* s = sound.get()) s->Play();
}
}  // namespace

void LevelSounds::RoomSwitched(bool isShop, bool allDoorsOpenOnArrival) {
  _didRoomHaveAllDoorsOpened = allDoorsOpenOnArrival;
  Play(isShop && enterShop ? enterShop : changeRoom);
}

void LevelSounds::AllKeysCollected() {
  if (!_didRoomHaveAllDoorsOpened) Play(clearedSound);
}

// The doorways of a room open together: one sound for all that open in a frame.
void LevelSounds::DoorwayOpened() {
  const std::uint64_t frame = plat::Time().frameCount;
  if (frame == _openedFrame) return;
  _openedFrame = frame;
  Play(openedSound);
}

void LevelSounds::DoorExited() { Play(leftSound); }
