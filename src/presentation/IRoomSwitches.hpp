#pragma once
// What sounds that follow the rooms need from the level: the event raised every time a room becomes
// active. The level manager implements it; a sound finds it in its scene.
#include "platform/core/Event.h"

class LevelSegment;

class IRoomSwitches {
 public:
  virtual ~IRoomSwitches() = default;
  virtual plat::Event<LevelSegment*>& RoomSwitches() = 0;
};
