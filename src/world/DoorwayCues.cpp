/*
 * Passes what happens in the active room on to the level's sounds. The level manager's room switch
 * drives it: each switch drops the old room's subscriptions, reports the new room's state and
 * subscribes to its keys and doorways. The doorway list is read only at that moment.
 */
#include "world/DoorwayCues.hpp"

#include <memory>

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "presentation/LevelSounds.hpp"
#include "world/Doorway.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelSegment.hpp"
#include "world/ShopSegment.hpp"

void DoorwayCues::OnStart() {
  if (!sounds) sounds = plat::Ref<LevelSounds>(object().GetComponent<LevelSounds>());
  if (!levelManager) levelManager = plat::Ref<LevelManager>(plat::FindFirst<LevelManager>());
  if (LevelManager* level = levelManager.get())
    _switches = level->RoomSwitches().Subscribe(this, &DoorwayCues::RoomSwitched);
}

void DoorwayCues::OnDestroy() {
  _switches = {};
  _room.clear();
}

void DoorwayCues::RoomSwitched(LevelSegment* room) {
  // Cleared before the early return, so a switch to no room leaves nothing followed.
  _room.clear();
  LevelSounds* cues = sounds.get();
  if (!room || !cues) return;
  cues->RoomSwitched(dynamic_cast<ShopSegment*>(room) != nullptr, room->AreAllDoorsOpened());

  // The listeners capture this weak handle instead of a pointer, and do nothing once the sounds
  // are gone.
  const plat::Ref<LevelSounds> to = sounds;
  const plat::Owner owner(this);
  _room.push_back(
      room->GetKeyCollection().OnAllKeysCollected.Subscribe(owner, plat::ListenerKey("DoorwayCues.cleared"), [to] {
        if (LevelSounds* s = to.get()) s->AllKeysCollected();
      }));
  for (const std::shared_ptr<Doorway>& doorway : room->GetDoorList()) {
    _room.push_back(doorway->OnSlidOpen.Subscribe(owner, plat::ListenerKey("DoorwayCues.opened"), [to](Doorway*) {
      if (LevelSounds* s = to.get()) s->DoorwayOpened();
    }));
    _room.push_back(doorway->OnUsed.Subscribe(owner, plat::ListenerKey("DoorwayCues.left"), [to](Doorway*) {
      if (LevelSounds* s = to.get()) s->DoorExited();
    }));
  }
}
