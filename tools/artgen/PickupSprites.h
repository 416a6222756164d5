#pragma once
// Sprites of the pickups' on-screen feedback and the score: the egg, the gem of the gem fountain, the
// rings of the new-best celebration and the sparks of a pickup.
#include <vector>

#include "Sprites.h"

namespace artgen {

void AppendPickupSprites(std::vector<SpriteSpec>& out);

}  // namespace artgen
