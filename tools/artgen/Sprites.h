#pragma once
// The sprite catalogue: one function per sprite. Add a sprite by writing its function and listing it in
// Catalogue().
#include <functional>
#include <string>
#include <vector>

#include "Raster.h"

namespace artgen {

struct SpriteSpec {
  std::string name;  // also the file name, name + ".png"
  float pixelsPerUnit = 100;
  float pivotX = 0.5f, pivotY = 0.5f;  // normalised; (0, 0) is the bottom-left corner, as in world space
  std::function<Canvas()> draw;
};

const std::vector<SpriteSpec>& Catalogue();

}  // namespace artgen
