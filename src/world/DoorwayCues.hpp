#pragma once
// What the level's sounds hear of the rooms: on every room switch of the level manager it tells them
// the new room's facts (a shop, its doors all open on arrival) and follows that room alone: its last
// key collected (the room is cleared), a doorway sliding open, the snake leaving by a doorway. The
// sounds themselves (LevelSounds) know nothing of rooms.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class Doorway;
class LevelManager;
class LevelSegment;
class LevelSounds;

class DoorwayCues : public plat::Component {
 public:
  plat::Ref<LevelSounds> sounds;         // on this object when not set
  plat::Ref<LevelManager> levelManager;  // the scene's when not set

  // Subscribed before the level manager's own start raises the first room switch.
  void OnStart() override;
  void OnDestroy() override;
  void RoomSwitched(LevelSegment* room);

 private:
  plat::ScopedConnection _switches;
  std::vector<plat::ScopedConnection> _room;  // the active room's key collection and doorways
};
