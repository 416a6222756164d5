#pragma once
// One kind of cell of a room type: the colour that selects it, the element template built for it and
// the tile map that gives its sprite.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace plat {
class FieldReader;
}
class TileMap;

class TileType {
 public:
  plat::Color color{1, 1, 1, 1};
  const TileMap* tileMap = nullptr;  // none: the template's own sprite stays
  std::string template_;             // the element template's path ("template" is taken by the language)

  // Authoring aids for the room builder, not read during play: the character `roombuilder --show`
  // prints for the type, and templates placed on the cell next to the element (a key's pickup, a
  // token), unregistered, directly under the room's element container.
  char symbol = '?';
  std::vector<std::string> objects;

  // {"color", "tileMap": {"asset"}, "template", "symbol", "objects": [...]}
  static TileType FromFields(const plat::FieldReader& r);
};
