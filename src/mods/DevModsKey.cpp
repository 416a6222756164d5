/*
 * Spawns a power-up display in the active room on F4 and traces its cell. Without a level manager
 * or an active room it does nothing.
 */
#include "mods/DevModsKey.hpp"

#include "frame/Trace.hpp"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "world/LevelManager.hpp"
#include "world/LevelSegment.hpp"

void DevModsKey::OnUpdate() {
  if (!plat::KeyDown(plat::Key::F4)) return;
  LevelManager* level = LevelManager::script();
  LevelSegment* room = level ? level->GetActiveLevelSegment() : nullptr;
  if (!room) return;
  const plat::Vec3 centre = room->transform().position();
  const plat::Vec3 at{centre.x, centre.y + kRowsAboveCentre, 0};
  // The room is the parent, so the display's OfferKey finds a LevelSegment above it. Once an offer
  // was taken at this spot, another display placed here starts closed.
  plat::Spawn(plat::Engine::Current().LoadTemplate(kDisplayTemplate), at, {}, &room->object());
  Trace::Write("DevModsDisplay", {{"cell", Trace::CellAt(at)}});
}
