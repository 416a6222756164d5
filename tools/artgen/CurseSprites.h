#pragma once
// Sprites of the curses: an emblem per curse (in the trace's screenshots and any list of curses), the
// two halves of the screen tint, a cloud and the lightning flash.
#include <vector>

#include "Sprites.h"

namespace artgen {

void AppendCurseSprites(std::vector<SpriteSpec>& out);

}  // namespace artgen
