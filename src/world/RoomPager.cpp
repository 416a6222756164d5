/*
 * On a key press, asks the chooser for a room, loads the template of its chosen variant and swaps
 * it in where the old room stood.
 */
#include "world/RoomPager.hpp"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "world/LevelRandomizer.hpp"
#include "world/LevelStats.hpp"
#include "world/RoomData.hpp"

void RoomPager::OnUpdate() {
  if (plat::KeyDown(plat::Key::F3)) ShowNextRoom();
}

bool RoomPager::ShowNextRoom() {
  LevelRandomizer* chooser = randomizer.get();
  LevelStats* levelStats = stats.get();
  if (!chooser || !levelStats) return false;
  // One step away from the start, so the distance rules treat it as a following room.
  RoomData* room = chooser->GetRandomSegment(*levelStats, {1, 0});
  if (!room) return false;
  // This call already counts the variant as used, even if its template then fails to load.
  const std::string path = "rooms/" + room->GetLevelToLoad();
  plat::Engine& engine = plat::Engine::Current();
  const plat::TemplateRef made = engine.LoadTemplate(path);
  if (!made) {
    plat::Log::Error("RoomPager: the room template '" + path + "' was not built");
    return false;
  }
  // The old room goes only after the new template has loaded, so a failed load leaves it on show.
  // Without an old room the new one spawns at the default position.
  plat::Vec3 at{};
  if (plat::Object* old = currentRoom.get()) {
    at = old->transform().position();
    engine.Destroy(old);
  }
  currentRoom = engine.Spawn(made, at);
  return static_cast<bool>(currentRoom);
}
