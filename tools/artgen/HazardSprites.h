#pragma once
// Sprites of the room hazards and floor devices: pressure plates, counter lights and the rubble of a
// broken unstable wall.
#include <vector>

#include "Sprites.h"

namespace artgen {

void AppendHazardSprites(std::vector<SpriteSpec>& out);

}  // namespace artgen
