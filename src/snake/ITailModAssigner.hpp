#pragma once
class SnakeTailLink;

// What the tail needs from the character mods: a power-up that waits for a free link is put on a new
// link before anyone else hears of that link. The character-mod manager implements it.
class ITailModAssigner {
 public:
  virtual ~ITailModAssigner() = default;
  virtual void AssignCharacterModToTailSegmentIfNeeded(SnakeTailLink& link) = 0;
};
