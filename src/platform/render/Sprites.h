#pragma once
// Sprites by name from the art generator's output: sprites.json lists atlas pages (PNG) and each
// sprite's page and rectangle (or, for hand-made lists, a PNG of its own). Loaded on first use and
// kept for the process; sprites of one page share its texture, so they draw in one batch. The
// built-in white sprite is made in code.
//
// A listed sprite whose picture cannot be read (missing, damaged, too big) is drawn as a magenta and
// black checker of its size, so the game goes on and the fault shows; one error line names the file.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace plat {

class Sprites {
 public:
  // Nothing for a name the list does not hold (a warning, once per name); the placeholder for a
  // listed sprite whose picture cannot be read.
  static SpritePtr Get(std::string_view name);
  // The checker that stands in for an unreadable picture: `width` x `height` pixels (kPlaceholderSide
  // a side where the list gives no size), in cells of kPlaceholderCell pixels.
  static constexpr int kPlaceholderSide = 16;
  static constexpr int kPlaceholderCell = 8;
  static std::shared_ptr<Texture> Placeholder(int width, int height);
  // The names of the sprites given out as placeholders so far, in name order (the dump's list).
  static std::vector<std::string> Placeholders();
  // 1x1 opaque white, pivot centred, 1 pixel per unit (so it spans exactly one unit).
  static SpritePtr White();
  // Where sprites.json lives; defaults to the build's generated sprite folder. Changing it empties
  // the cache (tests point it at fixtures).
  static void SetDirectory(std::string directory);
  static const std::string& Directory();
};

}  // namespace plat
