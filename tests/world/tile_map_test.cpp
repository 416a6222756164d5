// A cell's sprite from its tile map: the first tile for the neighbour pattern, else the fallback, else
// the first tile; among a tile's looks the one whose running sum of weights (lightest first) reaches
// the draw, and the heaviest when rounding leaves the sum short of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "world/RoomGeneratorSettings.hpp"
#include "world/Tile.hpp"
#include "world/TileMap.hpp"

namespace {

// The pattern must be well formed, with the letters A, B, L and R at most once each, because the
// optional from FromString is used without a check. Looks keep the order given here, which matters
// for the cases with equal weights.
Tile MakeTile(const char* pattern, std::vector<std::pair<const char*, float>> looks) {
  Tile t;
  t.surroundingTileData = *SurroundingTileData::FromString(pattern);
  for (auto [sprite, weight] : looks) {
    TileVarietySprite v;
    v.sprite = sprite;
    v._weight = weight;
    t.varietySprites.push_back(v);
  }
  return t;
}

std::string Pick(const Tile& t, float u) {
  const TileVarietySprite* v = t.GetRandomSprite(u);
  return v ? v->sprite : "(none)";
}

// The walk adds up weights and stops at the first sum that is not below the draw. For 0.25 and
// 0.75 a draw of 0.25 still belongs to "quarter", while 0.2500001 needs the next sum, 1.0, and
// gives "rest".
TEST(TileLooks, WeightsAreWalkedLightestFirst) {
  struct Case {
    std::vector<std::pair<const char*, float>> looks;
    float u;
    const char* expected;
  };
  // The light and heavy row shows that weights are not scaled to 1: they add up to 0.3, so a draw
  // of 0.9 passes the end of the walk and the heaviest look takes it. The empty list gives a null
  // look.
  const Case cases[] = {
      {{{"quarter", 0.25f}, {"rest", 0.75f}}, 0.0f, "quarter"},
      {{{"quarter", 0.25f}, {"rest", 0.75f}}, 0.25f, "quarter"},
      {{{"quarter", 0.25f}, {"rest", 0.75f}}, 0.2500001f, "rest"},
      {{{"quarter", 0.25f}, {"rest", 0.75f}}, 1.0f, "rest"},
      // Authored heaviest first: ordered by weight before the walk, so the same choice.
      {{{"rest", 0.75f}, {"quarter", 0.25f}}, 0.2f, "quarter"},
      {{{"rest", 0.75f}, {"quarter", 0.25f}}, 0.3f, "rest"},
      // Equal weights keep their authored order.
      {{{"first", 0.5f}, {"second", 0.5f}}, 0.5f, "first"},
      {{{"first", 0.5f}, {"second", 0.5f}}, 0.75f, "second"},
      // 0.08 + 0.39 + 0.53 adds up to just under 1 in floats: a draw of 1 still gets a look.
      {{{"a", 0.08f}, {"b", 0.39f}, {"c", 0.53f}}, 1.0f, "c"},
      {{{"light", 0.1f}, {"heavy", 0.2f}}, 0.9f, "heavy"},
      {{}, 0.5f, "(none)"},
  };
  for (const Case& c : cases) {
    const Tile t = MakeTile("", c.looks);
    EXPECT_EQ(Pick(t, c.u), c.expected) << "u = " << c.u << ", first look "
                                        << (c.looks.empty() ? "-" : c.looks[0].first);
  }
}

class TileMapChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry takes ownership, so map is a borrowed pointer, cast back from the base type
    // that Register returns. The name given here turns up in the error text checked below.
    map = static_cast<TileMap*>(plat::Assets::Register("tests/tilemap/Walls", std::make_unique<TileMap>()));
  }
  // Most maps in these tests give a tile one look of weight 1, which any draw up to 1 selects. The
  // fixed 0.5 therefore leaves the result to the choice of tile.
  std::string Chosen(const char* pattern) {
    const TileVarietySprite* v = map->GetTileMapVariety(*SurroundingTileData::FromString(pattern), 0.5f);
    return v ? v->sprite : "(none)";
  }
  TileMap* map = nullptr;
};

TEST_F(TileMapChoice, FirstMatchThenFallbackThenFirstTile) {
  // Two tiles share the pattern AB with different looks, so the result shows which of them was
  // taken: the earlier one.
  map->tiles = {MakeTile("AB", {{"ab_first", 1}}), MakeTile("L", {{"l", 1}}), MakeTile("AB", {{"ab_second", 1}})};
  map->fallbackTile = MakeTile("", {{"fallback", 1}});
  EXPECT_EQ(Chosen("AB"), "ab_first");
  EXPECT_EQ(Chosen("L"), "l");
  EXPECT_EQ(Chosen("ABLR"), "fallback");
  EXPECT_EQ(Chosen("A"), "fallback") << "all four flags must agree";
  map->fallbackTile.reset();
  EXPECT_EQ(Chosen("ABLR"), "ab_first") << "no fallback: the first tile";
  // An empty fallback tile still counts as a fallback. The choice ends there with no sprite and
  // does not go on to the first tile.
  map->fallbackTile = MakeTile("", {});
  EXPECT_EQ(Chosen("R"), "(none)") << "a fallback without looks gives no sprite";
}

TEST_F(TileMapChoice, AMapWithoutTilesLogsAndGivesNoSprite) {
  plat::LogCapture log;
  EXPECT_EQ(Chosen(""), "(none)");
  EXPECT_EQ(map->GetTileMapGraphic({}), nullptr);
  EXPECT_TRUE(log.Contains("You havn't set ANY tiles for the TileMaptests/tilemap/Walls"));
  // One error for each of the two lookups above, so the message is not held back after the first
  // time.
  EXPECT_EQ(log.Count(plat::LogLevel::Error), 2u);
}

TEST_F(TileMapChoice, PlayDrawsFromTheEngineGenerator) {
  plat::Engine engine;
  map->tiles = {MakeTile("", {{"white", 0.5f}, {"circle", 0.5f}})};
  // The looks meet at 0.5: the first draw, 0.9, lies beyond it and gives "circle", and the second,
  // 0.1, gives "white". The variables are named after the look expected, not after the order of
  // the calls.
  auto source = std::make_unique<plat::ScriptedRandomSource>(std::initializer_list<float>{0.9f, 0.1f},
                                                             std::initializer_list<int>{});
  plat::EngineRandom().SetSource(std::move(source));
  const plat::SpritePtr second = map->GetTileMapGraphic({});
  const plat::SpritePtr first = map->GetTileMapGraphic({});
  // The script is removed before the ASSERT, which may leave the test early.
  plat::EngineRandom().SetSource(nullptr);
  ASSERT_TRUE(first && second) << "the generated art has these sprites";
  EXPECT_EQ(second->name(), "circle");
  EXPECT_EQ(first->name(), "white");
}

// A bad pattern is reported with the file and the index of the tile, but the tile itself stays in
// the list: two tiles are read although the second one has the unknown letter X. The fallback tile
// may leave out its pattern and its weights.
TEST(TileMapFields, AuthoredFormIsReadWithFaultsReported) {
  const nlohmann::json fields = nlohmann::json::parse(R"({
    "tiles": [{"surroundingTileData": "AR", "varietySprites": [{"_weight": 0.4, "sprite": {"asset": "wall_AR"}},
                                                               {"_weight": 0.6, "sprite": {"asset": "wall_AR2"}}]},
              {"surroundingTileData": "AX", "varietySprites": []}],
    "fallbackTile": {"varietySprites": [{"sprite": {"asset": "wall_none"}}]}
  })");
  plat::LogCapture log;
  TileMap map;
  map.ReadFields(plat::FieldReader(fields, "data/tiles/Test.json"));
  ASSERT_EQ(map.tiles.size(), 2u);
  EXPECT_EQ(map.tiles[0].surroundingTileData.ToString(), "AR");
  ASSERT_EQ(map.tiles[0].varietySprites.size(), 2u);
  EXPECT_EQ(map.tiles[0].varietySprites[1].sprite, "wall_AR2");
  EXPECT_FLOAT_EQ(map.tiles[0].varietySprites[1].GetWeight(), 0.6f);
  ASSERT_TRUE(map.fallbackTile);
  EXPECT_EQ(map.fallbackTile->varietySprites[0].GetWeight(), 1.0f) << "an unweighted look weighs 1";
  EXPECT_TRUE(
      log.Contains("data/tiles/Test.json tiles[1]: field 'surroundingTileData': expected the letters A, B, L, R "
                   "(each at most once)"));
}

// The shipped tile maps cover every neighbour pattern a wall, a door cell or an unstable wall can have.
TEST(ShippedTileMaps, EveryPatternHasItsOwnLook) {
  RoomGeneratorSettings::RegisterAssetTypes();
  // The four flags are on or off independently, which makes 2^4 = 16 patterns.
  const std::vector<std::string> all = {"",   "A",  "B",  "L",   "R",   "AB",  "AL",  "AR",
                                        "BL", "BR", "LR", "ABL", "ABR", "ALR", "BLR", "ABLR"};
  for (const char* name : {"tiles/WallMap", "tiles/UnstableMap"}) {
    const TileMap* map = plat::Assets::Load<TileMap>(name);
    ASSERT_TRUE(map) << name;
    for (const std::string& p : all) {
      const Tile* t = map->GetTile(*SurroundingTileData::FromString(p));
      ASSERT_TRUE(t) << name << " " << p;
      // GetTile also answers with a fallback or the first tile, so a result that is not null
      // proves little. Comparing the pattern shows that the tile was made for p.
      EXPECT_EQ(t->surroundingTileData.ToString(), p) << name << ": pattern '" << p << "' falls back";
      EXPECT_FALSE(t->varietySprites.empty()) << name << " " << p;
    }
  }
  const TileMap* doors = plat::Assets::Load<TileMap>("tiles/DoorMap");
  ASSERT_TRUE(doors);
  // Door cells are checked for the patterns that lie along one line, up and down or sideways, and
  // not for corners or crossings.
  for (const char* p : {"A", "B", "AB", "L", "R", "LR"})
    EXPECT_EQ(doors->GetTile(*SurroundingTileData::FromString(p))->surroundingTileData.ToString(), p);
  const TileMap* floors = plat::Assets::Load<TileMap>("tiles/FloorMap");
  ASSERT_TRUE(floors && floors->fallbackTile);
  float sum = 0;
  // Floors get their looks from the fallback tile. If the weights added up to less than 1, draws
  // beyond the sum would go to the heaviest look and make it more frequent than its weight says.
  for (const TileVarietySprite& v : floors->fallbackTile->varietySprites) sum += v.GetWeight();
  EXPECT_NEAR(sum, 1.0f, 1e-6f);
}

}  // namespace
