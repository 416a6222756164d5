#pragma once
// Where the first window goes: a window of the size asked for, shrunk when it would not fit (its
// shape kept) and centred in the display's usable area, with room for the frame the window manager
// draws around it (its title bar above all).
#include "platform/render/Video.h"

namespace plat {

// The frame a window manager adds outside the window's own size, in window coordinates.
inline constexpr int kWindowFrameTop = 32, kWindowFrameSide = 8, kWindowFrameBottom = 8;

// The window's place and size for `width` x `height` on a display whose usable area is `usable`.
// Never larger than asked; at least one pixel a side on a display too small for anything.
ScreenRect FitWindow(int width, int height, const ScreenRect& usable);

}  // namespace plat
