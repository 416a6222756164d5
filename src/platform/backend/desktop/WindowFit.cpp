#include "platform/backend/desktop/WindowFit.h"

#include <algorithm>

namespace plat {

ScreenRect FitWindow(int width, int height, const ScreenRect& usable) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  int top = kWindowFrameTop, side = kWindowFrameSide, bottom = kWindowFrameBottom;
  // A display smaller than the frame itself: the window takes the whole usable area's room.
  if (usable.width <= 2 * side || usable.height <= top + bottom) top = side = bottom = 0;
  const long long roomWidth = std::max(usable.width - 2 * side, 1);
  const long long roomHeight = std::max(usable.height - top - bottom, 1);
  long long w = width, h = height;
  // Whole pixels, rounded down, so the shape is kept to a pixel and the result is the same everywhere.
  if (w * roomHeight <= h * roomWidth) {
    if (h > roomHeight) w = std::max(1LL, w * roomHeight / h), h = roomHeight;
  } else if (w > roomWidth) {
    h = std::max(1LL, h * roomWidth / w), w = roomWidth;
  }
  ScreenRect r;
  r.width = static_cast<int>(w);
  r.height = static_cast<int>(h);
  r.x = usable.x + side + static_cast<int>((roomWidth - w) / 2);
  r.y = usable.y + top + static_cast<int>((roomHeight - h) / 2);
  return r;
}

}  // namespace plat
