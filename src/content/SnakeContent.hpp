#pragma once
namespace plat {
class Object;
}

namespace content {

// The snake's head at the centre of the first room: mover, stats, its "Player" trigger area, the
// head picture with its shadow and the running sound.
plat::Object& AddSnakeHead();

// A plain floor of tiles around the origin.
void AddFloorGrid(int halfSize);

}  // namespace content
