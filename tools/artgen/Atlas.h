#pragma once
// Packs sprite pictures into a few atlas pages, so the game draws a frame with a handful of
// texture binds. Each picture is surrounded by copies of its own edge pixels: filtered sampling at
// a sprite's border then reads what it read from a texture of its own (clamped to the edge), never
// a neighbour.
#include <cstdint>
#include <vector>

namespace artgen {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // RGBA8, rows top to bottom
};

struct AtlasPlacement {
  int page = 0;
  int x = 0, y = 0;  // the picture's top-left pixel in its page, y down
};

struct Atlas {
  std::vector<Picture> pages;
  std::vector<AtlasPlacement> placements;  // one per input picture, in input order
};

// Pages are at most maxSize pixels a side; every picture must fit one (with its border). The
// result depends only on the inputs.
Atlas PackAtlas(const std::vector<Picture>& pictures, int maxSize = 2048, int border = 2);

}  // namespace artgen
