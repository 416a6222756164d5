#pragma once
// The sprites of one tile type by neighbour pattern: the first tile authored for a pattern wins,
// else the fallback tile, else the first tile. A data asset ("TileMap").
#include <optional>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Assets.h"
#include "world/SurroundingTileData.hpp"
#include "world/Tile.hpp"

class TileMap : public plat::DataAsset {
 public:
  std::vector<Tile> tiles;
  std::optional<Tile> fallbackTile;

  // The sprite for a pattern, drawn with the engine's generator; none when the map has no tile at all
  // (logged) or the chosen tile has no looks.
  plat::SpritePtr GetTileMapGraphic(const SurroundingTileData& surroundingTileData) const;
  // The tile used for a pattern (steps 1 and 2 of the choice), or none (logged).
  const Tile* GetTile(const SurroundingTileData& surroundingTileData) const;
  // The look for a pattern with a given draw u in [0, 1] (the room builder draws its own u).
  const TileVarietySprite* GetTileMapVariety(const SurroundingTileData& surroundingTileData, float u) const;

  // {"tiles": [Tile...], "fallbackTile": Tile}
  void ReadFields(const plat::FieldReader& r) override;
};
