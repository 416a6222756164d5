#pragma once
// Icons of the run's screens: pause, play, settings (a gear), the best-score star and the restart arrow.
// White, so the interface tints them.
#include <vector>

#include "Sprites.h"

namespace artgen {

void AppendScreenIconSprites(std::vector<SpriteSpec>& out);

}  // namespace artgen
