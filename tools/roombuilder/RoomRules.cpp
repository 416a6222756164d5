/*
 * Collects rule breaches as lists of faults, so a caller can report many problems of a map in one
 * run. The build checks name, shape and settings first and parses variants only when those lists
 * are empty; CheckVariant then judges whichever variant the parser last processed. RoleOf is the
 * shared base: these checks and the room writer both decide by it what a cell is. No state is kept
 * between calls.
 */
#include "RoomRules.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/scene/Blueprint.h"
#include "world/TileType.hpp"

namespace roombuilder {
namespace {

std::string CellName(int x, int y) { return Cell{x, y}.Key(); }

// One edge of the room. (dx, dy) is the step from a door cell into the room, so the left side,
// whose cells lie at x = -half, has (1, 0).
struct Side {
  const char* name;
  int dx, dy;  // inward
};

}  // namespace

// The empty template must be tested first, as it marks a colour without a tile type. Every other
// class not named here, "Keys" included, counts as Floor, so a new solid element class needs its
// own line or the rules treat it as walkable.
Role RoleOf(const TileData& tile) {
  if (tile.template_.empty()) return Role::Unknown;
  if (tile.templateType == "WallElement") return Role::Wall;
  if (tile.templateType == "DoorwayElement") return Role::Door;
  if (tile.templateType == "UnstableWallElement") return Role::Blocking;
  return Role::Floor;
}

char SymbolOf(const TileData& tile, const ColorDataParser& parser) {
  const TileType* type = parser.GetTileTemplate(tile.color);
  return type ? type->symbol : '!';
}

std::string Fault::ToString() const {
  return cell ? "cell " + CellName(cell->first, cell->second) + ": " + rule : rule;
}

// WriteRoom dereferences these templates and links their elements without checking again, so an
// empty result here is its precondition.
std::vector<Fault> CheckSettings(const RoomGeneratorSettings& settings) {
  std::vector<Fault> out;
  const std::string name = settings.assetName();
  if (settings.tileTypes.size() < 2) {
    out.push_back({{}, name + ": needs at least two tile types (floor, then the wall at index 1)"});
    return out;
  }
  for (std::size_t i = 0; i < settings.tileTypes.size(); ++i) {
    const TileType& t = settings.tileTypes[i];
    const std::string at = name + ": tileTypes[" + std::to_string(i) + "]";
    // An empty name skips the load and is reported like a missing template. The else-if chain
    // below gives one template fault per tile type and reaches Element() only on a loaded
    // blueprint.
    std::shared_ptr<const plat::Blueprint> bp = t.template_.empty() ? nullptr : plat::Blueprint::Load(t.template_);
    if (!bp)
      out.push_back({{}, at + ": no element template '" + t.template_ + "'"});
    else if (!bp->Element())
      out.push_back({{}, at + ": template '" + t.template_ + "' names no \"element\" component"});
    else if (i == RoomGeneratorSettings::kWallIndex && bp->Element()->type != "WallElement")
      out.push_back({{}, at + ": index 1 must be the wall (a WallElement template), not " + bp->Element()->type});
    // Looking only at earlier entries reports each clashing pair once, at the later index.
    for (std::size_t j = 0; j < i; ++j)
      if (ColorDataParser::ColorsEqual(settings.tileTypes[j].color, t.color))
        out.push_back({{}, at + ": same colour as tileTypes[" + std::to_string(j) + "], so it can never be chosen"});
    for (const std::string& object : t.objects)
      if (!plat::Blueprint::Load(object)) out.push_back({{}, at + ": no object template '" + object + "'"});
  }
  for (auto [field, path] : std::array<std::pair<const char*, const std::string*>, 6>{
           {{"wallSide", &settings.wallSide},
            {"leftLedgeTemplate", &settings.leftLedgeTemplate},
            {"rightLedgeTemplate", &settings.rightLedgeTemplate},
            {"topLedgeTemplate", &settings.topLedgeTemplate},
            {"bottomLedgeTemplate", &settings.bottomLedgeTemplate},
            {"reviveGroundElementTemplate", &settings.reviveGroundElementTemplate}}}) {
    std::shared_ptr<const plat::Blueprint> bp = path->empty() ? nullptr : plat::Blueprint::Load(*path);
    if (!bp || !bp->Element()) out.push_back({{}, name + ": " + field + ": no element template '" + *path + "'"});
  }
  return out;
}

std::vector<Fault> CheckName(const std::string& mapName) {
  std::vector<Fault> out;
  if (mapName.find('.') != std::string::npos)
    out.push_back({{}, "the room name '" + mapName + "' has a '.', which its analytics id cannot hold"});
  // Digits count wherever they stand: "room01" has two and passes, "a12b34" has four and fails.
  // The unsigned char matters because isdigit is undefined for negative values.
  const auto digits = std::count_if(mapName.begin(), mapName.end(), [](unsigned char c) { return std::isdigit(c); });
  if (digits > 3)
    out.push_back({{}, "the room name '" + mapName + "' has more than three digits, too many for its analytics id"});
  return out;
}

// An odd side gives a centre cell that turning leaves in place: side 9 runs from -4 to 4 around 0.
// Evenness is tested only on square maps, so a map gets at most one shape fault.
std::vector<Fault> CheckShape(const ColorMap& map) {
  std::vector<Fault> out;
  if (map.width() != map.height())
    out.push_back({{},
                   "the map is " + std::to_string(map.width()) + " x " + std::to_string(map.height()) +
                       ", not square (rooms turn about their centre)"});
  else if (map.width() % 2 == 0)
    out.push_back({{},
                   "the map's side " + std::to_string(map.width()) +
                       " is even (an even room turns about a half cell and moves its centre)"});
  return out;
}

// Expects a map that passed CheckShape, since `half` is taken from the width but used on both
// axes.
std::vector<Fault> CheckVariant(const ColorDataParser& parser, const RoomFacts& facts) {
  std::vector<Fault> out;
  const int half = (parser.GetWidth() - 1) / 2;
  auto at = [&](int x, int y) { return parser.GetTileDataFromCoordinate(x, y); };
  // A coordinate without a cell yields nullopt, which equals no Role, so isFloor is simply false
  // there and the checks below need no bounds tests.
  auto role = [&](int x, int y) {
    const TileData* t = at(x, y);
    return t ? std::optional<Role>(RoleOf(*t)) : std::nullopt;
  };
  auto isFloor = [&](int x, int y) { return role(x, y) == Role::Floor; };
  auto onRing = [&](int x, int y) { return std::abs(x) == half || std::abs(y) == half; };

  for (const TileData& t : parser.GetCompleteTileList()) {
    const Role r = RoleOf(t);
    if (r == Role::Unknown) {
      out.push_back({{{t.x, t.y}}, "colour " + ColorMap::HexOf(t.color) + " is no tile type of the room's settings"});
      continue;
    }
    if (r == Role::Door && !onRing(t.x, t.y))
      out.push_back({{{t.x, t.y}}, "a door inside the room (doors belong on the outer ring)"});
    if (r == Role::Door && std::abs(t.x) == half && std::abs(t.y) == half)
      out.push_back({{{t.x, t.y}}, "a door on a corner"});
    if (r == Role::Floor && onRing(t.x, t.y))
      out.push_back({{{t.x, t.y}}, "floor on the outer ring (the snake would walk out of the room)"});
    // Only the four direct neighbours count, not the diagonal ones, and the first gap ends the
    // search, so a cell is reported once.
    if (r == Role::Floor && !onRing(t.x, t.y))
      for (auto [dx, dy] : std::array<std::pair<int, int>, 4>{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}})
        if (!at(t.x + dx, t.y + dy)) {
          out.push_back({{{t.x, t.y}}, "floor next to the empty cell " + CellName(t.x + dx, t.y + dy)});
          break;
        }
  }

  // One straight doorway of three cells per side, away from the corners, floor behind every door cell
  // and at its revive spot (its centre cell, two cells inward).
  const std::array<Side, 4> sides{{{"left", 1, 0}, {"right", -1, 0}, {"top", 0, -1}, {"bottom", 0, 1}}};
  for (const Side& side : sides) {
    // With half = 4, t = 1 is cell (-4, 1) on the left side and (1, 4) on the top; adding the
    // side's step gives the cells inside them, (-3, 1) and (1, 3).
    auto cellAt = [&](int t) {
      // t runs along the side from -half to half.
      if (side.dx == 1) return std::pair{-half, t};
      if (side.dx == -1) return std::pair{half, t};
      if (side.dy == -1) return std::pair{t, half};
      return std::pair{t, -half};
    };
    std::vector<std::pair<int, int>> runs;  // first t, length
    // Corners are left out because each belongs to two sides, and a door there is already reported
    // above. Doors at t = -1, 0, 2 become the runs {-1, 2} and {2, 1}.
    for (int t = -half + 1; t <= half - 1; ++t) {
      auto [x, y] = cellAt(t);
      if (role(x, y) != Role::Door) continue;
      if (!runs.empty() && runs.back().first + runs.back().second == t)
        ++runs.back().second;
      else
        runs.emplace_back(t, 1);
    }
    const std::string name = side.name;
    if (runs.empty()) {
      out.push_back({{},
                     name + " side: no doorway (every side needs one, so a new room always faces the snake "
                            "with one)"});
      continue;
    }
    // Only the second run is named, however many there are, but every run still goes through the
    // checks below.
    if (runs.size() > 1) {
      auto [x, y] = cellAt(runs[1].first);
      out.push_back({{{x, y}}, name + " side: a second doorway (one straight doorway of 3 cells per side)"});
    }
    for (auto [first, length] : runs) {
      auto [x0, y0] = cellAt(first);
      if (length != 3)
        out.push_back({{{x0, y0}},
                       name + " side: a doorway of " + std::to_string(length) + (length == 1 ? " cell" : " cells") +
                           " (doorways are 3 cells long)"});
      // With half = 4 a run may not start at -3 or end at 3, so a three-cell doorway can start at
      // -2, -1 or 0. Side 7 is the smallest that leaves room for one.
      if (first == -half + 1 || first + length - 1 == half - 1)
        out.push_back({{{x0, y0}}, name + " side: the doorway touches a corner"});
      for (int t = first; t < first + length; ++t) {
        auto [x, y] = cellAt(t);
        if (!isFloor(x + side.dx, y + side.dy))
          out.push_back(
              {{{x, y}}, "the cell inside this door, " + CellName(x + side.dx, y + side.dy) + ", is not floor"});
      }
      // Only a run of three has its centre at first + 1. A left doorway over t = -1..1 with half =
      // 4 has its centre at (-4, 0) and its revive spot at (-2, 0).
      if (length == 3) {
        auto [x, y] = cellAt(first + 1);
        const int rx = x + 2 * side.dx, ry = y + 2 * side.dy;
        if (!isFloor(rx, ry))
          out.push_back({{{x, y}}, name + " doorway: its revive spot " + CellName(rx, ry) + " is not floor"});
      }
    }
  }
  // WriteRoom puts the revive marker of a start room at (0, 0).
  if (facts.start && !isFloor(0, 0)) out.push_back({{{0, 0}}, "a start room needs floor at its centre"});
  return out;
}

// Depends on which tiles exist, not on where they lie, so the build asks once per room rather than
// once per variant.
std::vector<std::string> Warnings(const ColorDataParser& parser, const RoomFacts& facts) {
  std::vector<std::string> out;
  if (facts.start) return out;
  const auto tiles = parser.GetCompleteTileList();
  const bool keys = std::any_of(tiles.begin(), tiles.end(), [](const TileData& t) { return t.templateType == "Keys"; });
  if (!keys) out.push_back("no key cell: its doorways have nothing to open them");
  return out;
}

}  // namespace roombuilder
