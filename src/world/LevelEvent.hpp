#pragma once
// One room switch as a record: the room left, the room entered and the doorways used.
#include <memory>

#include "platform/core/Handle.h"

class Doorway;
class LevelSegment;

struct LevelEvent {
  LevelEvent() = default;
  // exitDoor is set only when a doorway is given.
  LevelEvent(plat::Ref<LevelSegment> previous, plat::Ref<LevelSegment> current, std::weak_ptr<Doorway> exit = {})
      : previousLevel(previous), currentLevel(current), exitDoor(std::move(exit)) {}

  plat::Ref<LevelSegment> previousLevel;
  plat::Ref<LevelSegment> currentLevel;
  std::weak_ptr<Doorway> exitDoor;
  std::weak_ptr<Doorway> enterDoor;
};
