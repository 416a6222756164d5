#pragma once
// Reads a room's colour map into tile data: one cell per opaque pixel on a grid centred on the room's
// origin, the neighbour flags of each cell and what its tile type builds there. The same map gives up
// to eight variants (quarter turns and a mirror). Lives only while a room is built.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "world/ColorMap.hpp"
#include "world/RoomData.hpp"
#include "world/TileData.hpp"

class RoomGeneratorSettings;
class TileType;

class ColorDataParser {
 public:
  // Parses the map unrotated and unmirrored. Without settings the cells carry no tile types.
  ColorDataParser(ColorMap map, const RoomGeneratorSettings* settings);

  // Re-reads the map, applies the variant (quarter turns clockwise, then the mirror) and parses the
  // result, replacing the previous tile data.
  void ProcessData(RoomData::RotationSpace rotationSpace, bool flipped);
  void ParseMap(const std::vector<plat::Color>& colors);

  const TileData* GetTileDataFromCoordinate(int x, int y) const;
  const TileData* GetTileUnder(const TileData& tileData) const;
  // The first tile type of the settings with that colour, or none.
  const TileType* GetTileTemplate(plat::Color color) const;
  // Every cell in parse order: lowest row first, each row from left to right.
  std::vector<TileData> GetCompleteTileList() const;

  int GetWidth() const { return _map.width(); }
  int GetHeight() const { return _map.height(); }
  const std::string& GetName() const { return _map.name(); }
  const ColorMap& GetMap() const { return _map; }

  // New arrays; the input is left unchanged. Both treat the map as a square of side
  // floor(sqrt(count)). Rotation: output (row i, column j) = input (row n-1-j, column i), rows from
  // the lowest, i.e. (x, y) -> (-y, x), a quarter turn anticlockwise. Flip: every row reversed.
  static std::vector<plat::Color> GetRotatedColorData90(const std::vector<plat::Color>& colors);
  static std::vector<plat::Color> GetFlippedColorDataX(const std::vector<plat::Color>& colors);

  // The sum of the squared channel differences (r, g, b, a) is below 9.9999994e-11.
  static bool ColorsEqual(plat::Color a, plat::Color b);

 private:
  ColorMap _map;
  std::map<Cell, TileData> _data;
  std::vector<Cell> _order;  // cells in parse order
  const RoomGeneratorSettings* _settings = nullptr;
};
