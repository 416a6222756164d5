#pragma once
// A shop room: entered like a reward room (entry sound, every doorway open at once). Its own class,
// not a reward room's kind: code that asks "is this a shop" or "is this a reward room" gets one answer.
#include "platform/core/Handle.h"
#include "world/LevelSegment.hpp"

class RandomSound;

class ShopSegment : public LevelSegment {
 public:
  plat::Ref<RandomSound> _enterSound;  // may be absent

  void Enter() override;
  // LevelSegment's fields, _enterSound {"ref"}.
  void ReadFields(const plat::FieldReader& r);
};
