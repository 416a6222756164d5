/*
 * Resolves a neighbour pattern to a tile, then to one of its looks, then to a sprite. GetTile
 * makes the choice for both lookups, which differ in where the random draw comes from. The
 * pointers returned lead into this asset, so reading its fields again can invalidate them.
 */
#include "world/TileMap.hpp"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

const Tile* TileMap::GetTile(const SurroundingTileData& surroundingTileData) const {
  // The scan stops at the first match, so a second tile authored for the same pattern is never
  // chosen.
  for (const Tile& t : tiles)
    if (t.surroundingTileData.Matches(surroundingTileData)) return &t;
  if (fallbackTile) return &*fallbackTile;
  if (!tiles.empty()) return &tiles[0];
  plat::Log::Error("You havn't set ANY tiles for the TileMap" + assetName());
  return nullptr;
}

const TileVarietySprite* TileMap::GetTileMapVariety(const SurroundingTileData& surroundingTileData, float u) const {
  const Tile* tile = GetTile(surroundingTileData);
  return tile ? tile->GetRandomSprite(u) : nullptr;
}

plat::SpritePtr TileMap::GetTileMapGraphic(const SurroundingTileData& surroundingTileData) const {
  const Tile* tile = GetTile(surroundingTileData);
  if (!tile) return {};
  const TileVarietySprite* look = tile->GetRandomSprite();
  return look ? look->GetSprite() : plat::SpritePtr();
}

void TileMap::ReadFields(const plat::FieldReader& r) {
  if (const nlohmann::json* list = r.Raw("tiles")) {
    if (!list->is_array()) {
      r.Error("tiles", "expected a list of tiles");
    } else {
      // Filled aside and moved in at the end, so a value that is not a list leaves the present
      // tiles alone, while an empty list clears them.
      std::vector<Tile> read;
      for (std::size_t i = 0; i < list->size(); ++i) {
        if (!(*list)[i].is_object()) {
          r.Error("tiles", "expected a list of tiles");
          continue;
        }
        read.push_back(Tile::FromFields(r.Nested((*list)[i], "tiles[" + std::to_string(i) + "]")));
      }
      tiles = std::move(read);
    }
  }
  if (const nlohmann::json* fallback = r.Raw("fallbackTile")) {
    // An explicit null removes the fallback; a value of the wrong type keeps the present one.
    if (fallback->is_null())
      fallbackTile.reset();
    else if (!fallback->is_object())
      r.Error("fallbackTile", "expected a tile");
    else
      fallbackTile = Tile::FromFields(r.Nested(*fallback, "fallbackTile"));
  }
}
