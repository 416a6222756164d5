// Colour maps read into tile data: the centred grid, the parse order (lowest row first, although picture
// files store the top row first), the eight variants, neighbour flags and their text forms, colour
// equality and the tile-type lookup. The maps are small fixture pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "world/ColorDataParser.hpp"
#include "world/ColorMap.hpp"
#include "world/RoomGeneratorSettings.hpp"
#include "world/SurroundingTileData.hpp"
#include "world/TileData.hpp"
#include "world/TileMap.hpp"

using plat::Color;
using plat::Vec2;
using Rotation = RoomData::RotationSpace;

namespace {

std::string Fixture(const std::string& name) { return std::string(DOORSNAKE_FIXTURES_DIR) + "/rooms/" + name; }

// A picture that cannot be read is reported with its reason, and the caller gets an empty map. The
// test then carries on and its own comparisons fail too, instead of the run stopping here.
ColorMap LoadFixture(const std::string& name) {
  std::string error;
  std::optional<ColorMap> map = ColorMap::LoadFile(Fixture(name), &error);
  EXPECT_TRUE(map) << error;
  return map ? *map : ColorMap();
}

// The neighbour flags are held as text, so an expected cell can be written in one short line. The
// defaulted comparison lets whole lists be compared at once.
struct Cell {
  int x, y;
  std::string around;
  bool operator==(const Cell&) const = default;
};

// Googletest prints a value through this operator when a comparison fails. It must stay in the
// same namespace as Cell to be found.
std::ostream& operator<<(std::ostream& os, const Cell& c) {
  return os << "(" << c.x << "," << c.y << " " << c.around << ")";
}

// The parser's order is kept, not sorted, so comparing the result checks the parse order along
// with the cells.
std::vector<Cell> Cells(const ColorDataParser& p) {
  std::vector<Cell> out;
  for (const TileData& t : p.GetCompleteTileList()) out.push_back({t.x, t.y, t.surroundingTileData.ToString()});
  return out;
}

const Color kWhite = Color::FromBytes(255, 255, 255);
const Color kBlack = Color::FromBytes(0, 0, 0);
const Color kRed = Color::FromBytes(255, 0, 0);
const Color kYellow = Color::FromBytes(255, 255, 0);

TEST(TileParsing, CellsSitOnAGridCentredOnTheRoom) {
  struct Case {
    const char* map;
    std::vector<Cell> cells;  // in parse order
  };
  // A transparent pixel makes no cell, while a half transparent one does. The top-left pixel of a
  // 3 by 3 map lands on (-1, 1), because y grows upwards.
  const Case cases[] = {
      {"one_pixel.png", {{0, 0, ""}}},
      {"transparent.png", {}},
      {"corner3.png", {{-1, 1, ""}}},
      // Lower black cell: only the black above counts (the red beside it is another colour).
      {"pair3.png", {{0, 0, "A"}, {1, 0, ""}, {0, 1, "B"}}},
      // Drawn "#D" over ".K": the lowest row is read first although the file stores it last.
      {"rows2x2.png", {{-1, -1, ""}, {0, -1, ""}, {-1, 0, ""}, {0, 0, ""}}},
      {"half_alpha.png", {{0, 0, ""}}},
  };
  for (const Case& c : cases) {
    // Without settings no tile types are looked up, and the cells carry only their colour,
    // position and neighbour flags.
    const ColorDataParser parser(LoadFixture(c.map), nullptr);
    EXPECT_EQ(Cells(parser), c.cells) << c.map;
  }

  const ColorDataParser rows(LoadFixture("rows2x2.png"), nullptr);
  const std::vector<TileData> tiles = rows.GetCompleteTileList();
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(tiles[0].color, kWhite);
  EXPECT_EQ(tiles[1].color, kYellow);
  EXPECT_EQ(tiles[2].color, kBlack);
  EXPECT_EQ(tiles[3].color, kRed);
  // The tile below is found by position, whatever its colour: under the black cell (-1, 0) lies
  // the white one. The result is the parser's own tile, which is why the pointers can be compared.
  // Below the lowest row, and beside the map, the answer is null.
  EXPECT_EQ(rows.GetTileUnder(tiles[2]), rows.GetTileDataFromCoordinate(-1, -1));
  EXPECT_EQ(rows.GetTileUnder(tiles[0]), nullptr);
  EXPECT_EQ(rows.GetTileDataFromCoordinate(1, 0), nullptr);
}

// Half the side, rounded down, is taken off each index. With 4 columns x runs from -2 to 1, and
// with 3 it would run from -1 to 1.
TEST(TileParsing, AnEvenSideCentresOneColumnLeftAndOneRowDown) {
  const ColorDataParser parser(LoadFixture("even4.png"), nullptr);
  const std::vector<Cell> cells = Cells(parser);
  ASSERT_EQ(cells.size(), 16u);
  EXPECT_EQ(cells.front(), (Cell{-2, -2, "AR"}));
  EXPECT_EQ(cells[1], (Cell{-1, -2, "ALR"}));
  // The map is fully painted, so list index 5 is row 1, column 1, which is cell (-1, -1). It is
  // the first cell with a neighbour on all four sides.
  EXPECT_EQ(cells[5], (Cell{-1, -1, "ABLR"}));
  EXPECT_EQ(cells.back(), (Cell{1, 1, "BL"}));
  EXPECT_EQ(parser.GetWidth(), 4);
  EXPECT_EQ(parser.GetHeight(), 4);
  EXPECT_EQ(parser.GetName(), "even4");
}

// A clockwise quarter turn takes (x, y) to (y, -x) and the mirror then changes the sign of x. The
// corner at (-1, 1) goes to (1, 1) and, mirrored, back to (-1, 1). The flags are worked out anew:
// the pair that was one above the other, A and B, lies side by side after the turn, R and L.
TEST(TileParsing, VariantsTurnClockwiseThenMirror) {
  struct Case {
    Rotation rotation;
    bool flipped;
    Cell corner;             // where the top-left pixel of corner3 goes
    std::vector<Cell> pair;  // pair3's cells, recomputed neighbours included
  };
  const Case cases[] = {
      {Rotation::DEFAULT, false, {-1, 1, ""}, {{0, 0, "A"}, {1, 0, ""}, {0, 1, "B"}}},
      {Rotation::ROTATION90, false, {1, 1, ""}, {{0, -1, ""}, {0, 0, "R"}, {1, 0, "L"}}},
      {Rotation::ROTATION180, false, {1, -1, ""}, {{0, -1, "A"}, {-1, 0, ""}, {0, 0, "B"}}},
      {Rotation::ROTATION270, false, {-1, -1, ""}, {{-1, 0, "R"}, {0, 0, "L"}, {0, 1, ""}}},
      {Rotation::DEFAULT, true, {1, 1, ""}, {{-1, 0, ""}, {0, 0, "A"}, {0, 1, "B"}}},
      {Rotation::ROTATION90, true, {-1, 1, ""}, {{0, -1, ""}, {-1, 0, "R"}, {0, 0, "L"}}},
  };
  ColorDataParser corner(LoadFixture("corner3.png"), nullptr);
  ColorDataParser pair(LoadFixture("pair3.png"), nullptr);
  for (const Case& c : cases) {
    const std::string what = RoomData::RotationSpaceName(c.rotation) + (c.flipped ? " flipped" : "");
    // The same parser serves all the cases, so each call has to start from the original map. If
    // turns added up, 180 after 90 would put the corner on (-1, -1) instead of the expected (1,
    // -1).
    corner.ProcessData(c.rotation, c.flipped);
    EXPECT_EQ(Cells(corner), std::vector<Cell>{c.corner}) << what;
    pair.ProcessData(c.rotation, c.flipped);
    EXPECT_EQ(Cells(pair), c.pair) << what;
  }
}

TEST(TileParsing, TurningAndMirroringMakeNewArrays) {
  // The array holds the bottom row first: white, yellow, then black, red. Mirroring swaps within
  // each row, which gives yellow, white, red, black.
  const std::vector<Color> map = LoadFixture("rows2x2.png").pixels();
  const std::vector<Color> before = map;
  std::vector<Color> turned = ColorDataParser::GetRotatedColorData90(map);
  EXPECT_EQ(map, before);
  // (x, y) -> (-y, x), a quarter turn anticlockwise: the bottom-left white goes to the bottom-right.
  EXPECT_EQ(turned, (std::vector<Color>{kBlack, kWhite, kRed, kYellow}));
  // One turn has been made already, so three more complete the circle. The helper turns
  // anticlockwise, whereas the rotation names in the variants test count clockwise, so one step of
  // the one is three of the other.
  for (int i = 0; i < 3; ++i) turned = ColorDataParser::GetRotatedColorData90(turned);
  EXPECT_EQ(turned, before);
  EXPECT_EQ(ColorDataParser::GetFlippedColorDataX(map), (std::vector<Color>{kYellow, kWhite, kRed, kBlack}));
}

// The turning helper is given only the colours and no width, so it can make sense of nothing but a
// square. The unturned, unmirrored variant must therefore leave the array alone, both in the
// constructor and in ProcessData, or painted cells would be lost.
TEST(TileParsing, AMapThatIsNotSquareStillParsesWholeUnturned) {
  ColorDataParser parser(LoadFixture("not_square.png"), nullptr);
  const std::size_t painted = parser.GetCompleteTileList().size();
  EXPECT_EQ(painted, 99u);
  parser.ProcessData(Rotation::DEFAULT, false);
  EXPECT_EQ(parser.GetCompleteTileList().size(), painted) << "four quarter turns of a square would crop it";
}

// The limit lies between 5e-6 and 2e-5 for a channel. One byte step is 1/255, about 0.0039, so two
// colours that differ by a single step in a picture never match, while rounding in the floats does
// no harm. Alpha is compared like the other channels.
TEST(TileParsing, ColoursMatchOnlyWithinTheTinyTolerance) {
  EXPECT_TRUE(
      ColorDataParser::ColorsEqual(Color::FromBytes(128, 128, 128), Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f)));
  EXPECT_TRUE(ColorDataParser::ColorsEqual({0.5f, 0.5f, 0.5f, 1}, {0.5f + 5e-6f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(ColorDataParser::ColorsEqual({0.5f, 0.5f, 0.5f, 1}, {0.5f + 2e-5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(ColorDataParser::ColorsEqual(Color::FromBytes(255, 255, 255), Color::FromBytes(254, 255, 255)));
  EXPECT_FALSE(
      ColorDataParser::ColorsEqual(Color::FromBytes(255, 255, 255, 255), Color::FromBytes(255, 255, 255, 128)));
}

TEST(TileParsing, CellsTakeTheFirstTileTypeOfTheirColour) {
  RoomGeneratorSettings::RegisterAssetTypes();
  // The registry takes over the map and the returned pointer is kept for the comparisons below.
  // The round trip test registers its map under another path, so the two do not meet.
  auto* map = static_cast<TileMap*>(plat::Assets::Register("tests/parsing/WallLooks", std::make_unique<TileMap>()));
  RoomGeneratorSettings settings;
  TileType floor;
  floor.color = kWhite;
  floor.template_ = "elements/Floor";
  TileType wall;
  wall.color = kBlack;
  wall.template_ = "elements/Wall";
  wall.tileMap = map;
  TileType shadowed = wall;  // same colour, later: never chosen
  shadowed.template_ = "elements/Door";
  settings.tileTypes = {floor, wall, shadowed};

  // The settings are passed by address and a lookup returns a pointer into their list, as the last
  // check shows. The list must stay unchanged for as long as such a pointer is in use.
  const ColorDataParser parser(LoadFixture("rows2x2.png"), &settings);
  const TileData* w = parser.GetTileDataFromCoordinate(-1, 0);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->template_, "elements/Wall");
  // Nothing in the settings above names this class: the parser gets it from the template itself.
  EXPECT_EQ(w->templateType, "WallElement") << "the class the shipped wall template builds";
  EXPECT_EQ(w->tileMap, map);
  const TileData* f = parser.GetTileDataFromCoordinate(-1, -1);
  EXPECT_EQ(f->template_, "elements/Floor");
  EXPECT_EQ(f->tileMap, nullptr);
  const TileData* red = parser.GetTileDataFromCoordinate(0, 0);
  // The red cell is still there, with its colour and place, but no template. Code that builds from
  // the list has to expect such cells, and the lookup by colour returns null for them.
  EXPECT_TRUE(red->template_.empty()) << "a colour without a tile type builds nothing";
  EXPECT_EQ(parser.GetTileTemplate(kRed), nullptr);
  EXPECT_EQ(parser.GetTileTemplate(kBlack), &settings.tileTypes[1]);
}

// The flags are given in the order above, below, left, right, and the text is written in that same
// order. Reading is more lenient and takes the letters in any order, but a repeated letter, an
// unknown or lower case one, or a space makes the whole text invalid.
TEST(SurroundingTileDataText, LettersInOrderAndBack) {
  struct Case {
    SurroundingTileData flags;
    const char* text;
  };
  const Case cases[] = {
      {{false, false, false, false}, ""}, {{true, false, false, false}, "A"}, {{false, true, false, false}, "B"},
      {{false, false, true, false}, "L"}, {{false, false, false, true}, "R"}, {{true, true, false, false}, "AB"},
      {{true, false, false, true}, "AR"}, {{false, true, true, false}, "BL"}, {{true, true, true, true}, "ABLR"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.flags.ToString(), c.text);
    EXPECT_EQ(SurroundingTileData::FromString(c.text), c.flags) << c.text;
  }
  EXPECT_TRUE(SurroundingTileData(true, false, true, false).Matches(*SurroundingTileData::FromString("LA")));
  // Matching is exact in both directions: a tile with a neighbour above does not match a pattern
  // that asks for above and below.
  EXPECT_FALSE(SurroundingTileData(true, false, false, false).Matches(SurroundingTileData(true, true, false, false)));
  for (const char* bad : {"AA", "X", "a", "AB R"}) EXPECT_FALSE(SurroundingTileData::FromString(bad)) << bad;
}

TEST(TileDataNeighbours, PositionsComeLeftAboveBelowRight) {
  TileData t;
  t.x = 3;
  t.y = -2;
  t.surroundingTileData = SurroundingTileData(true, true, true, true);
  // The order is left, above, below, right, unlike the letters of the text form. From (3, -2) that
  // gives (2, -2), (3, -1), (3, -3) and (4, -2); the normalized form is the same list with the
  // tile's own position taken off.
  EXPECT_EQ(t.GetSurroundingTilePositions(), (std::vector<Vec2>{{2, -2}, {3, -1}, {3, -3}, {4, -2}}));
  EXPECT_EQ(t.GetSurroundingTilePositionsNormalized(), (std::vector<Vec2>{{-1, 0}, {0, 1}, {0, -1}, {1, 0}}));
  EXPECT_EQ(t.GetKey(), "3,-2");

  struct Case {
    Vec2 position;
    const char* after;
  };
  // The position picks the flag to change: (3, -1) lies directly above (3, -2), so only A is
  // cleared. A position that is not one straight step away belongs to no flag and is ignored
  // without an error.
  const Case cases[] = {
      {{3, -1}, "BLR"},  {{3, -3}, "ALR"}, {{2, -2}, "ABR"}, {{4, -2}, "ABL"}, {{3, 0}, "ABLR"},  // two cells away
      {{4, -1}, "ABLR"},                                                                          // diagonal
      {{3, -2}, "ABLR"},                                                                          // itself
  };
  for (const Case& c : cases) {
    // Each case works on a fresh copy, because the change is made in place and would otherwise
    // carry over into the next case.
    TileData copy = t;
    copy.UpdateSurroundingTileData(c.position, false);
    EXPECT_EQ(copy.surroundingTileData.ToString(), c.after) << c.position.x << "," << c.position.y;
  }
  TileData lone = t;
  lone.surroundingTileData = {};
  lone.UpdateSurroundingTileData({4, -2}, true);
  EXPECT_EQ(lone.GetSurroundingTilePositions(), (std::vector<Vec2>{{4, -2}}));
}

TEST(TileDataNeighbours, TheStoredFormRoundTrips) {
  RoomGeneratorSettings::RegisterAssetTypes();
  // The tile map must be a registered asset, because the stored form can only refer to it. Reading
  // has to lead back to this very object, not to a copy, so the pointers are compared.
  auto* map = static_cast<TileMap*>(plat::Assets::Register("tests/parsing/Cracks", std::make_unique<TileMap>()));
  TileData t;
  t.color = Color::FromBytes(128, 128, 128);
  t.x = -4;
  t.y = 2;
  t.template_ = "elements/UnstableWall";
  t.templateType = "UnstableWallElement";
  t.tileMap = map;
  t.surroundingTileData = SurroundingTileData(false, true, true, false);
  const nlohmann::json fields = t.ToFields();
  // The capture starts just before the reading, so the count covers any error reported about a
  // missing or mistyped field.
  plat::LogCapture log;
  const TileData back = TileData::FromFields(plat::FieldReader(fields, "room"));
  EXPECT_EQ(log.Count(plat::LogLevel::Error), 0u);
  EXPECT_EQ(back.color, t.color);
  EXPECT_EQ(back.x, -4);
  EXPECT_EQ(back.y, 2);
  EXPECT_EQ(back.template_, t.template_);
  EXPECT_EQ(back.templateType, t.templateType);
  EXPECT_EQ(back.tileMap, map);
  EXPECT_EQ(back.surroundingTileData, t.surroundingTileData);
}

TEST(ColorMapFiles, AFileThatIsNoPictureIsReported) {
  std::string error;
  EXPECT_FALSE(ColorMap::LoadFile(std::string(DOORSNAKE_FIXTURES_DIR) + "/rooms/missing.png", &error));
  EXPECT_NE(error.find("missing.png: not a readable PNG picture"), std::string::npos) << error;
  // A path that climbs out of its folder is refused with a message of its own, so this is told
  // apart from a picture that cannot be read.
  EXPECT_FALSE(ColorMap::Load("../secrets", &error));
  EXPECT_NE(error.find("refused colour map path"), std::string::npos) << error;
}

// ParseMap takes any colour array: more colours than the map holds run on in rows above it, and a
// map with no width puts every colour on a row of its own. The grid follows, so nothing is lost or
// read outside it.
TEST(TileParsing, ColoursBeyondTheMapRunOnInRowsAbove) {
  struct Case {
    const char* what;
    ColorMap map;
    std::size_t colours;
    std::vector<Cell> cells;
  };
  // With width 2, colour 4 falls on row 2, column 0, which is cell (-1, 2). It has a neighbour
  // only below, and (0, 1) has none above because the fifth colour was the last. With no width,
  // dividing by it must be avoided, and the two colours stand above each other at (0, 1) and (0,
  // 2).
  const Case cases[] = {
      {"a 2 x 1 map given five colours",
       ColorMap("wide", 2, 1, {}),
       5,
       {{-1, 0, "AR"}, {0, 0, "AL"}, {-1, 1, "ABR"}, {0, 1, "BL"}, {-1, 2, "B"}}},
      {"a map of no width given two colours", ColorMap("none", 0, 0, {}), 2, {{0, 1, "A"}, {0, 2, "B"}}},
  };
  for (const Case& c : cases) {
    ColorDataParser parser(c.map, nullptr);
    parser.ParseMap(std::vector<Color>(c.colours, kBlack));
    EXPECT_EQ(Cells(parser), c.cells) << c.what;
    // The list and the lookup by coordinate must agree: a cell beyond the map's own height has to
    // be found too, while a place far outside the grid gives null.
    for (const Cell& cell : c.cells) EXPECT_TRUE(parser.GetTileDataFromCoordinate(cell.x, cell.y)) << c.what;
    EXPECT_EQ(parser.GetTileDataFromCoordinate(-100, 100), nullptr) << c.what;
    // Each parse replaces the one before, so an empty array must leave no tile behind.
    parser.ParseMap({});  // and back to nothing
    EXPECT_TRUE(Cells(parser).empty()) << c.what;
  }
}

}  // namespace
