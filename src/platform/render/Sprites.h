#pragma once
// Sprites by name from the art generator's output: sprites.json lists atlas pages (PNG) and each
// sprite's page and rectangle (or, for hand-made lists, a PNG of its own). Loaded on first use and
// kept for the process; sprites of one page share its texture, so they draw in one batch. The
// built-in white sprite is made in code.
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

namespace plat {

class Sprites {
 public:
  // Nothing for an unknown name or an unreadable picture; the warning is logged once per name.
  static SpritePtr Get(std::string_view name);
  // 1x1 opaque white, pivot centred, 1 pixel per unit (so it spans exactly one unit).
  static SpritePtr White();
  // Where sprites.json lives; defaults to the build's generated sprite folder. Changing it empties
  // the cache (tests point it at fixtures).
  static void SetDirectory(std::string directory);
  static const std::string& Directory();
};

}  // namespace plat
