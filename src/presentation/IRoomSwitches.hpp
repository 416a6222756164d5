#pragma once
// What sounds that follow the rooms need from the level: the event raised every time a room becomes
// active, and the facts of a room the music chooses its layers by (its kind and whether a curse holds
// it). The level manager implements it; a sound finds it in its scene.
#include "platform/core/Event.h"

class LevelSegment;
class RoomGeneratorSettings;

class IRoomSwitches {
 public:
  virtual ~IRoomSwitches() = default;
  virtual plat::Event<LevelSegment*>& RoomSwitches() = 0;
  // The room type's settings, or none.
  virtual const RoomGeneratorSettings* RoomKindOf(const LevelSegment& room) const = 0;
  virtual bool IsRoomCursed(const LevelSegment& room) const = 0;
};
