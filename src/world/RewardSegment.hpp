#pragma once
// A reward room: open from the moment the snake comes in, every time, with its entry sound.
#include "platform/core/Handle.h"
#include "world/LevelSegment.hpp"

class RandomSound;

class RewardSegment : public LevelSegment {
 public:
  plat::Ref<RandomSound> _enterSound;  // may be absent

  void Enter() override;
  // LevelSegment's fields, _enterSound {"ref"}.
  void ReadFields(const plat::FieldReader& r);
};
