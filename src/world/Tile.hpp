#pragma once
// The looks of one neighbour pattern in a tile map, one of which is drawn at random by weight.
#include <vector>

#include "world/SurroundingTileData.hpp"
#include "world/TileVarietySprite.hpp"

class Tile {
 public:
  SurroundingTileData surroundingTileData;
  std::vector<TileVarietySprite> varietySprites;

  // A look drawn with the engine's generator (u uniform in [0, 1], both ends included).
  const TileVarietySprite* GetRandomSprite() const;
  // The looks ordered by weight, lightest first (equal weights keep their order); the first whose
  // running sum of weights reaches u. Weights that add up to less than u give the last, heaviest
  // look, so float rounding in the sum never leaves a cell without a sprite. None without looks.
  const TileVarietySprite* GetRandomSprite(float u) const;

  // {"surroundingTileData": "AB", "varietySprites": [...]}
  static Tile FromFields(const plat::FieldReader& r);
};
