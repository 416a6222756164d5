#pragma once
// Development aid for room designers: F3 replaces the shown room with the next one the catalogue
// would choose (room, variant and difficulty are traced as RoomChosen), so every layout can be paged
// through in the running game.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class LevelRandomizer;
class LevelStats;

class RoomPager : public plat::Component {
 public:
  plat::ObjectRef currentRoom;
  plat::Ref<LevelRandomizer> randomizer;
  plat::Ref<LevelStats> stats;

  void OnUpdate() override;
  // Replaces the current room with the next chosen one; false when nothing could be chosen or built.
  bool ShowNextRoom();
};
