/*
 * Checks for F5 on each update and passes it on to CycleTestMod, if there is a curse manager.
 */
#include "mods/DevCurseKey.hpp"

#include "mods/LevelModManager.hpp"
#include "platform/input/Input.h"

void DevCurseKey::OnUpdate() {
  if (!plat::KeyDown(plat::Key::F5)) return;
  if (LevelModManager* curses = LevelModManager::script()) curses->CycleTestMod();
}
