#pragma once
// What the snake needs from the rooms it walks through: the news of each new room (the first one
// gives it its first revive spot), that room's spot, and the room it is in now (splats lie in it).
// The level manager implements it; the snake finds it in its scene.
#include "platform/core/Event.h"
#include "snake/RevivePosition.hpp"

namespace plat {
class Object;
}
class LevelSegment;

class ISnakeLevel {
 public:
  virtual ~ISnakeLevel() = default;
  virtual plat::Event<LevelSegment*>& RoomCreated() = 0;
  // A revive before any doorway was used: the head at the origin, lit by the room's indicator.
  virtual RevivePosition GetFirstRevivePosition(const LevelSegment& room) const = 0;
  // The object of the room the snake is in, or none.
  virtual plat::Object* GetActiveRoomObject() const = 0;
};
