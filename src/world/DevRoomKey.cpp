/*
 * Polls F3 on each update and does nothing without a level manager.
 */
#include "world/DevRoomKey.hpp"

#include "platform/input/Input.h"
#include "world/LevelManager.hpp"

void DevRoomKey::OnUpdate() {
  if (!plat::KeyDown(plat::Key::F3)) return;
  if (LevelManager* manager = LevelManager::script()) manager->ReplaceActiveRoom();
}
