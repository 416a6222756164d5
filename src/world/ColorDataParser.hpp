#pragma once
// Reads a room's colour map into tile data: one cell per opaque pixel on a grid centred on the room's
// origin, the neighbour flags of each cell and what its tile type builds there. The same map gives up
// to eight variants (quarter turns and a mirror). Lives only while a room is built.
//
// The cells live in a dense grid over the map's rectangle (a vector indexed by cell), and the tile
// type and element class of each colour are looked up once per parser, not once per cell: the room
// builder parses every map nine times.
#include <cstdint>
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
  // What a colour builds: its tile type (or none) and that type's element class.
  static constexpr std::size_t kSameTable = 32;
  struct ColorKind {
    plat::Color color;
    const TileType* type = nullptr;
    std::string elementType;
  };
  int KindOf(plat::Color color);
  bool SameColor(int kindA, int kindB) const {
    const auto a = static_cast<std::size_t>(kindA), b = static_cast<std::size_t>(kindB);
    if (a < kSameTable && b < kSameTable) return _same[a * kSameTable + b] != 0;
    return ColorsEqual(_kinds[a].color, _kinds[b].color);
  }
  // `kinds`, when given, holds KindOf of every colour (-1 for the transparent ones).
  void Parse(const std::vector<plat::Color>& colors, const std::vector<int>* kinds);
  int IndexOf(int x, int y) const;  // -1 outside the grid

  ColorMap _map;
  // The grid: columns _x0.._x0+_cols-1, rows _y0.._y0+_rows-1. _gridKind holds each parsed cell's
  // colour kind (-1 where no cell is); _cellKind the kind whose texts _cells[i] already holds.
  int _x0 = 0, _y0 = 0, _cols = 0, _rows = 0;
  std::vector<TileData> _cells;
  std::vector<int> _gridKind, _cellKind;
  std::vector<int> _order;          // grid indices in parse order
  std::vector<ColorKind> _kinds;    // the colours met so far (a map holds a handful)
  std::vector<std::uint8_t> _same;  // ColorsEqual of the first kSameTable kinds, row by row
  int _lastKind = -1;
  std::vector<int> _pixelKinds;                // KindOf of every pixel of the map as painted
  std::vector<plat::Color> _turned, _scratch;  // reused by ProcessData
  std::vector<int> _turnedKinds, _scratchKinds;
  const RoomGeneratorSettings* _settings = nullptr;
};
