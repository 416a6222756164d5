/*
 * Subscribes a handler that only logs to the level manager's room switches. Remove takes it off
 * again and also runs on destroy.
 */
#include "mods/LessKeys.hpp"

#include "platform/core/Log.h"
#include "world/LevelManager.hpp"

void LessKeys::Apply() {
  // The manager found here is stored so that Remove reaches the same one.
  if (!_levelManager) _levelManager = plat::Ref<LevelManager>(LevelManager::script());
  if (LevelManager* level = _levelManager.get()) level->OnSwitchedLevel.SubscribeOnce(this, &LessKeys::RemoveRandomKey);
}

void LessKeys::Remove() {
  if (LevelManager* level = _levelManager.PeekUntilReleased())
    level->OnSwitchedLevel.Unsubscribe(this, &LessKeys::RemoveRandomKey);
}

void LessKeys::RemoveRandomKey(LevelSegment* /*segment*/) { plat::Log::Debug("LessKeys: the room keeps its keys"); }
