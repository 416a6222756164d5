#pragma once
// A run of door cells on a room's edge through which the snake leaves one room and enters the next.
// Owned by its room (shared), referred to weakly by everyone else.
#include <memory>

#include "platform/scene/Object.h"
#include "run/RevivePosition.hpp"

class Doorway : public std::enable_shared_from_this<Doorway> {
 public:
  // The door cell the snake comes in through, and where a revive near this doorway puts it.
  plat::Object* GetEnterElement() const { return _enterElement.get(); }
  void SetEnterElement(plat::Object* element) { _enterElement = plat::ObjectRef(element); }
  RevivePosition GetRevivePosition() const { return _revivePosition; }
  void SetRevivePosition(RevivePosition p) { _revivePosition = std::move(p); }

 private:
  plat::ObjectRef _enterElement;
  RevivePosition _revivePosition;
};
