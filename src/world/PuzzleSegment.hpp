#pragma once
// A puzzle room: its entry sound plays and its doorways open whenever the snake comes in (the puzzle
// decides what the room gives, not whether the snake may leave).
#include "platform/core/Handle.h"
#include "world/LevelSegment.hpp"

class RandomSound;

class PuzzleSegment : public LevelSegment {
 public:
  plat::Ref<RandomSound> _enterSound;  // may be absent

  void Enter() override;
  // LevelSegment's fields, _enterSound {"ref"}.
  void ReadFields(const plat::FieldReader& r);
};
