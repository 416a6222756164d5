#pragma once
// The floor cell a key lies on. It stays registered after the key is collected, so the cell keeps
// counting as part of the room.
#include "platform/core/Handle.h"
#include "snake/LevelElement.hpp"

class Keys : public LevelElement {
 public:
  plat::Ref<plat::Component> doorKey;  // the key lying here (a DoorKey)

  // LevelElement's fields, doorKey {"ref"}.
  void ReadFields(const plat::FieldReader& r) override;
};
