/*
 * Turns a cell's four neighbour flags into positions, updates them by direction, and converts the
 * cell to and from JSON. Reading and writing the flags share one convention, y growing upwards, so
 * the unit steps in GetSurroundingTilePositionsNormalized and UpdateFromDirectionVector must stay
 * matched. ToFields and FromFields likewise have to agree on their key names.
 */
#include "world/TileData.hpp"

#include "platform/scene/Assets.h"
#include "world/ColorMap.hpp"
#include "world/TileMap.hpp"

std::vector<plat::Vec2> TileData::GetSurroundingTilePositions() const {
  std::vector<plat::Vec2> out;
  // A tile at (3, 5) with its left and above flags set gives (2, 5), then (3, 6).
  for (plat::Vec2 d : GetSurroundingTilePositionsNormalized()) out.push_back(GetPosition() + d);
  return out;
}

std::vector<plat::Vec2> TileData::GetSurroundingTilePositionsNormalized() const {
  std::vector<plat::Vec2> out;
  if (surroundingTileData.sameTileLeft) out.push_back({-1, 0});
  if (surroundingTileData.sameTileAbove) out.push_back({0, 1});
  if (surroundingTileData.sameTileBelow) out.push_back({0, -1});
  if (surroundingTileData.sameTileRight) out.push_back({1, 0});
  return out;
}

void TileData::UpdateSurroundingTileData(plat::Vec2 position, bool newState) {
  // For a tile at (3, 5), position (3, 4) becomes (0, -1) and changes the below flag; the diagonal
  // (4, 6) becomes (1, 1), which matches no branch.
  UpdateFromDirectionVector(position - GetPosition(), newState);
}

void TileData::UpdateFromDirectionVector(plat::Vec2 d, bool newState) {
  if (d == plat::Vec2{0, 1})
    surroundingTileData.sameTileAbove = newState;
  else if (d == plat::Vec2{0, -1})
    surroundingTileData.sameTileBelow = newState;
  else if (d == plat::Vec2{-1, 0})
    surroundingTileData.sameTileLeft = newState;
  else if (d == plat::Vec2{1, 0})
    surroundingTileData.sameTileRight = newState;
}

nlohmann::json TileData::ToFields() const {
  nlohmann::json j = {{"color", "#" + ColorMap::HexOf(color)},
                      {"x", x},
                      {"y", y},
                      {"template", template_},
                      {"templateType", templateType},
                      {"surroundingTileData", surroundingTileData.ToString()}};
  // The map is stored by asset name, not by content; a tile without one writes an explicit null.
  j["tileMap"] = tileMap ? nlohmann::json{{"asset", tileMap->assetName()}} : nlohmann::json();
  return j;
}

TileData TileData::FromFields(const plat::FieldReader& r) {
  TileData t;
  r.Read("color", t.color);
  r.Read("x", t.x);
  r.Read("y", t.y);
  r.Read("template", t.template_);
  r.Read("templateType", t.templateType);
  r.ReadAsset("tileMap", t.tileMap);
  std::string around;
  r.Read("surroundingTileData", around);
  // Flags are assigned only when the text parses; otherwise the reader is told which field was
  // wrong.
  if (auto flags = SurroundingTileData::FromString(around))
    t.surroundingTileData = *flags;
  else
    r.Error("surroundingTileData", "expected the letters A, B, L, R (each at most once)");
  return t;
}
