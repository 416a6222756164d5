/*
 * Picks one look of a tile by cumulative weight and reads tiles from their authored fields. The
 * draw can be passed in, which makes the choice repeatable, or taken from the engine's generator.
 */
#include "world/Tile.hpp"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/scene/Assets.h"

const TileVarietySprite* Tile::GetRandomSprite() const { return GetRandomSprite(plat::EngineRandom().Value()); }

const TileVarietySprite* Tile::GetRandomSprite(float u) const {
  if (varietySprites.empty()) return nullptr;
  // Pointers are sorted instead of the looks, so the authored order stays and the result points
  // into varietySprites; changing that list invalidates it.
  std::vector<const TileVarietySprite*> ordered;
  ordered.reserve(varietySprites.size());
  for (const TileVarietySprite& v : varietySprites) ordered.push_back(&v);
  std::stable_sort(ordered.begin(), ordered.end(), [](const TileVarietySprite* a, const TileVarietySprite* b) {
    return a->GetWeight() < b->GetWeight();
  });
  float sum = 0;
  for (const TileVarietySprite* v : ordered) {
    sum += v->GetWeight();
    // With weights 0.2, 0.3 and 0.5, u 0.4 passes over the first (sum 0.2) and takes the second
    // (sum 0.5).
    if (sum >= u) return v;
  }
  return ordered.back();
}

Tile Tile::FromFields(const plat::FieldReader& r) {
  Tile t;
  std::string around;
  r.Read("surroundingTileData", around);
  if (auto flags = SurroundingTileData::FromString(around))
    t.surroundingTileData = *flags;
  else
    r.Error("surroundingTileData", "expected the letters A, B, L, R (each at most once)");
  if (const nlohmann::json* list = r.Raw("varietySprites")) {
    if (!list->is_array()) {
      r.Error("varietySprites", "expected a list of {\"_weight\", \"sprite\"}");
    } else {
      for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        if (!item.is_object()) {
          r.Error("varietySprites", "expected a list of {\"_weight\", \"sprite\"}");
          // A bad entry is reported and skipped, while the entries after it are still read.
          continue;
        }
        t.varietySprites.push_back(
            TileVarietySprite::FromFields(r.Nested(item, "varietySprites[" + std::to_string(i) + "]")));
      }
    }
  }
  return t;
}
