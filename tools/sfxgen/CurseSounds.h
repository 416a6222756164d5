#pragma once
// Sounds of the curses.
#include "Synth.h"

namespace sfxgen {

// A curse falls on the room: a low dissonant chord swelling in with a falling shimmer.
Buffer CurseApply();
// A curse lifts: the chord resolving upwards and fading out.
Buffer CurseClear();
// Thunder of the haunted house: a crack and a long low rumble.
Buffer Thunder();

}  // namespace sfxgen
