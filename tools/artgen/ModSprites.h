#pragma once
// Sprites of the power-ups: an emblem per power-up (on its pickup, on the tail and in its toast), the
// emblem's shadow, and the display's platform and the hole it sinks into.
#include <vector>

#include "Sprites.h"

namespace artgen {

void AppendModSprites(std::vector<SpriteSpec>& out);

}  // namespace artgen
