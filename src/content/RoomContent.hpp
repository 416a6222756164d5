#pragma once
// The rooms of the game scene: built room templates loaded by path, the data assets they name and the
// components their element templates are made of.
namespace plat {
class Engine;
class Object;
}  // namespace plat

namespace content {

// Makes room templates (and every other template file) loadable by path, registers the data-asset
// types of rooms, tile maps and room settings, and the component factories of the room code. Safe to
// call more than once.
void RegisterRoomContent(plat::Engine& engine);

// The catalogue's start room, built from its DEFAULT template with its centre at the origin, where the
// snake's head starts. Registers the room content first if needed. None (with an error naming what was
// missing) when the catalogue or the built template is missing.
plat::Object* AddStartRoom();

}  // namespace content
