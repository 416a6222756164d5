#pragma once
// Sounds of the room hazards.
#include "Synth.h"

namespace sfxgen {

// An unstable wall giving way under a crushing snake: a dull thud and a crumble of falling stones.
Buffer WallBreak();

}  // namespace sfxgen
