/*
 * Reads one tile type from its fields, reporting bad values and leaving a usable default in their
 * place.
 */
#include "world/TileType.hpp"

#include "platform/scene/Assets.h"
#include "world/TileMap.hpp"

TileType TileType::FromFields(const plat::FieldReader& r) {
  TileType t;
  r.Read("color", t.color);
  r.ReadAsset("tileMap", t.tileMap);
  r.Read("template", t.template_);
  if (!t.template_.empty() && !plat::Assets::IsValidPath(t.template_)) {
    r.Error("template", "expected a template path (no '..', no leading '/')");
    // Cleared after the report, so the rejected path is not carried on in the returned type.
    t.template_.clear();
  }
  std::string symbol;
  r.Read("symbol", symbol);
  if (symbol.size() == 1)
    t.symbol = symbol[0];
  else if (!symbol.empty())
    r.Error("symbol", "expected one character");
  r.Read("objects", t.objects);
  return t;
}
