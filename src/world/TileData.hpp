#pragma once
// One parsed cell of a colour map: its colour and grid position, what its tile type builds there, and
// which neighbours share its colour. A plain value: a built room carries its own copy per element.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/Grid.hpp"
#include "platform/core/Math.h"
#include "world/SurroundingTileData.hpp"

namespace plat {
class FieldReader;
}
class TileMap;

class TileData {
 public:
  plat::Color color;
  int x = 0;
  int y = 0;
  std::string template_;     // the element template's path ("template" is taken by the language)
  std::string templateType;  // the element class that template builds ("" when unknown)
  const TileMap* tileMap = nullptr;
  SurroundingTileData surroundingTileData;

  // The cells of the flagged neighbours, in the order left, above, below, right.
  std::vector<plat::Vec2> GetSurroundingTilePositions() const;
  // The same as unit directions.
  std::vector<plat::Vec2> GetSurroundingTilePositionsNormalized() const;
  // Sets the flag toward the neighbour at that cell; a cell that is not a direct neighbour changes
  // nothing.
  void UpdateSurroundingTileData(plat::Vec2 position, bool newState);
  void UpdateFromDirectionVector(plat::Vec2 direction, bool newState);

  plat::Vec2 GetPosition() const { return {static_cast<float>(x), static_cast<float>(y)}; }
  Cell GetCell() const { return {x, y}; }
  std::string GetKey() const { return GetCell().Key(); }

  // The form a room template stores it in, and back (the tile map as {"asset": name}).
  nlohmann::json ToFields() const;
  static TileData FromFields(const plat::FieldReader& r);
};
