#include "Atlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

struct Shelf {
  int y = 0, height = 0, used = 0;
};

// Shelf packing of cells (picture plus border) in the given order; false when they do not all fit.
bool Place(const std::vector<Picture>& pictures, const std::vector<std::size_t>& order, int border, int width,
           int height, int maxPages, std::vector<AtlasPlacement>& out) {
  out.assign(pictures.size(), {});
  int page = 0;
  std::vector<Shelf> shelves;
  int nextY = 0;
  for (std::size_t i : order) {
    const int w = pictures[i].width + 2 * border, h = pictures[i].height + 2 * border;
    if (w > width || h > height) return false;
    Shelf* shelf = nullptr;
    for (Shelf& s : shelves)
      if (h <= s.height && s.used + w <= width) {
        shelf = &s;
        break;
      }
    if (!shelf) {
      if (nextY + h > height) {
        if (++page >= maxPages) return false;
        shelves.clear();
        nextY = 0;
      }
      shelves.push_back({nextY, h, 0});
      nextY += h;
      shelf = &shelves.back();
    }
    out[i] = {page, shelf->used + border, shelf->y + border};
    shelf->used += w;
  }
  return true;
}

void Copy(const Picture& from, Picture& page, int x0, int y0, int border) {
  // Every page pixel of the cell takes the nearest picture pixel: the picture itself, then its
  // edges repeated outwards.
  for (int y = -border; y < from.height + border; ++y) {
    const int sy = std::clamp(y, 0, from.height - 1);
    for (int x = -border; x < from.width + border; ++x) {
      const int sx = std::clamp(x, 0, from.width - 1);
      const std::size_t src = (static_cast<std::size_t>(sy) * from.width + sx) * 4;
      const std::size_t dst = (static_cast<std::size_t>(y0 + y) * page.width + (x0 + x)) * 4;
      std::memcpy(page.rgba.data() + dst, from.rgba.data() + src, 4);
    }
  }
}

}  // namespace

Atlas PackAtlas(const std::vector<Picture>& pictures, int maxSize, int border) {
  for (const Picture& p : pictures)
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() != static_cast<std::size_t>(p.width) * p.height * 4)
      throw std::invalid_argument("atlas: a picture of " + std::to_string(p.width) + "x" + std::to_string(p.height) +
                                  " with " + std::to_string(p.rgba.size()) + " bytes");
  // Tallest first, then widest; ties keep the input order, so the result is reproducible.
  std::vector<std::size_t> order(pictures.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (pictures[a].height != pictures[b].height) return pictures[a].height > pictures[b].height;
    return pictures[a].width > pictures[b].width;
  });

  // The smallest single page that holds everything (powers of two, square or twice as wide),
  // else as many full-size pages as it takes.
  Atlas atlas;
  int width = 0, height = 0, pages = 1;
  for (int side = 64; side <= maxSize && !width; side *= 2)
    for (const auto& [w, h] : {std::pair{side, side / 2}, std::pair{side, side}})
      if (h >= 1 && Place(pictures, order, border, w, h, 1, atlas.placements)) {
        width = w, height = h;
        break;
      }
  if (!width) {
    width = height = maxSize;
    pages = static_cast<int>(pictures.size()) + 1;
    if (!Place(pictures, order, border, width, height, pages, atlas.placements))
      throw std::invalid_argument("atlas: a picture does not fit a page of " + std::to_string(maxSize) + " pixels");
  }
  int used = 0;
  for (const AtlasPlacement& p : atlas.placements) used = std::max(used, p.page + 1);
  atlas.pages.assign(
      static_cast<std::size_t>(std::max(used, 1)),
      Picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)});
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const AtlasPlacement& p = atlas.placements[i];
    Copy(pictures[i], atlas.pages[static_cast<std::size_t>(p.page)], p.x, p.y, border);
  }
  return atlas;
}

}  // namespace artgen
