/*
 * Writes a layer pair into both layers' bitmask rows, so lookups agree in either order.
 */
#include "platform/physics/LayerMatrix.h"

#include <string>

#include "platform/core/Log.h"

namespace plat {

void LayerMatrix::Set(int a, int b, bool collide) {
  if (!IsValidLayer(a) || !IsValidLayer(b)) {
    Log::Warning("layer matrix: layers must be 0-31 (got " + std::to_string(a) + ", " + std::to_string(b) + ")");
    return;
  }
  auto set = [&](int row, int column) {
    LayerMask& r = rows_[static_cast<std::size_t>(row)];
    // Set(2, 5, false) clears bit 5 of row 2, then bit 2 of row 5.
    r = collide ? (r | LayerBit(column)) : (r & ~LayerBit(column));
  };
  set(a, b);
  set(b, a);
}

}  // namespace plat
