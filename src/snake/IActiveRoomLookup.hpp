#pragma once
// What objects that follow the snake across rooms need from the level manager: the element at a
// world cell of the room the snake is in. The level manager implements it.
#include "frame/Grid.hpp"

class LevelElement;

class IActiveRoomLookup {
 public:
  virtual ~IActiveRoomLookup() = default;
  virtual bool HasActiveRoom() const = 0;
  // The active room's element at a world cell, or none.
  virtual LevelElement* GetElementInActiveRoom(Cell worldCell) const = 0;
};
