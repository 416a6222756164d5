#pragma once
// The rules every playable room keeps, checked on each built variant so that play never meets a room
// without a way in or out: a square of odd side, known colours only, exactly one straight doorway of
// three cells on each side away from the corners with floor behind every door cell, no floor on the
// outer ring or next to an empty cell, floor at each doorway's revive spot, and floor at the centre of
// a start room.
#include <optional>
#include <string>
#include <vector>

#include "world/ColorDataParser.hpp"
#include "world/RoomGeneratorSettings.hpp"

namespace roombuilder {

enum class Role { Floor, Wall, Door, Blocking, Unknown };

// What a cell is to the rules, by the element class its tile type builds (Unknown: no tile type).
Role RoleOf(const TileData& tile);
// The character `--show` prints for a cell.
char SymbolOf(const TileData& tile, const ColorDataParser& parser);

struct Fault {
  std::optional<std::pair<int, int>> cell;
  std::string rule;
  std::string ToString() const;  // "cell x,y: rule" or "rule"
};

struct RoomFacts {
  bool start = false;
};

// Settings faults: fewer than two tile types, the wall not at index 1, templates that are missing or
// build no element.
std::vector<Fault> CheckSettings(const RoomGeneratorSettings& settings);
// A room name the analytics id can be made from: no '.', at most three digits.
std::vector<Fault> CheckName(const std::string& mapName);
// The map's shape: square with an odd side.
std::vector<Fault> CheckShape(const ColorMap& map);
// The rules for one parsed variant.
std::vector<Fault> CheckVariant(const ColorDataParser& parser, const RoomFacts& facts);
// Things worth a warning but playable (a regular room without keys).
std::vector<std::string> Warnings(const ColorDataParser& parser, const RoomFacts& facts);

}  // namespace roombuilder
