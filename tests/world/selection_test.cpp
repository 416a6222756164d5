// Choosing the next room: the chance line and its boundaries, quarantine, the difficulty ramp and
// rarity over many draws, the fallback when nothing can be chosen, start rooms, resets, the
// shipped catalogue, and runs that repeat exactly from a seed.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CatalogueFixture.hpp"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/scene/Assets.h"
#include "world/LevelRandomizer.hpp"
#include "world/RegularRoomData.hpp"
#include "world/RoomCatalogue.hpp"
#include "world/SeededRandom.hpp"

using namespace plat;
using namespace catalogue_fixture;
using D = RoomData::Difficulty;

namespace {

// The level manager's object: statistics and the randomizer, over rooms owned by the test.
class Selection : public StatsFixture {
 public:
  // The members are built in declaration order: start is filled by Add, which pushes into owned,
  // so owned has to stay declared above start. The statistics object comes from the base class and
  // is there before either.
  Selection() : randomizer(&stats->object().AddComponent<LevelRandomizer>()), start(Add("start")) {}

  // The pointer returned stays good while later rooms are added, because owned may move its
  // unique_ptrs but not the rooms they hold. It ends with the fixture.
  RoomData* Add(std::string name, D difficulty = D::EASY, float rarity = 1) {
    owned.push_back(MakeRoom<RegularRoomData>(std::move(name), difficulty, rarity));
    return owned.back().get();
  }
  // A catalogue with the given start rooms; small catalogues are reported, which tests that look
  // for it capture themselves.
  void Use(std::vector<RoomData*> segments, int quarantine, std::vector<RoomData*> startRooms) {
    // Hides the report about a small catalogue from the test output. ANewSceneResetsTheRooms
    // expects its own outer capture to see those lines too, so this inner one must not keep them
    // to itself.
    LogCapture quiet;
    // The quarantine goes in before the rooms, so it is already in place when the lists arrive.
    // The report checked in ANewSceneResetsTheRooms sets the number of rooms against it.
    randomizer->SetQuarantine(quarantine);
    randomizer->SetRooms(std::move(startRooms), std::move(segments));
  }
  void Use(std::vector<RoomData*> segments, int quarantine) { Use(std::move(segments), quarantine, {start}); }
  // Makes one full choice and gives the room's name; a null room becomes "(none)", so that the
  // fallback table can expect it like a name.
  std::string Next() {
    RoomData* r = randomizer->GetRandomSegment(*stats, {});
    return r ? r->GetLevelTextureName() : "(none)";
  }

  std::vector<std::unique_ptr<RoomData>> owned;
  LevelRandomizer* randomizer;
  RoomData* start;  // the start room of catalogues that do not name their own
};

// Queued draws for the room-choice generator; removed again at the end of the scope.
struct ScriptedDraws {
  explicit ScriptedDraws(std::initializer_list<float> values) {
    SeededRandom::SetSource(std::make_unique<ScriptedRandomSource>(values, std::initializer_list<int>{}));
  }
  // Done in a destructor so that an ASSERT which leaves the test early still removes the script.
  // Otherwise the next test would draw from a used-up list.
  ~ScriptedDraws() { SeededRandom::SetSource(nullptr); }
};

// Rooms with a chance lie end to end on a line, each as long as its rarity, and the draw picks the
// room whose stretch holds r. With rarities 1 and 2 the total is 3: u = 0.3 gives r = 0.9, inside
// a's [0, 1], and u = 0.34 gives r = 1.02, inside b's [1, 3].
TEST(RoomChoice, TheChanceLine) {
  struct Case {
    float rarityB;
    float u;  // the draw in [0, 1); r = u x total
    const char* chosen;
  };
  const Case cases[] = {
      {1, 0.f, "a"},     {1, 0.25f, "a"}, {1, 0.5f, "a"},  // r = 1 exactly: a shared boundary goes to the earlier room
      {1, 0.5001f, "b"}, {1, 0.99f, "b"}, {2, 0.3f, "a"},  // lines [0, 1] and [1, 3]
      {2, 0.34f, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rarity of b " + std::to_string(c.rarityB) + ", u " + std::to_string(c.u));
    Selection s;
    RoomData* a = s.Add("a");
    RoomData* b = s.Add("b", D::EASY, c.rarityB);
    RoomData* medium = s.Add("medium", D::MEDIUM);  // no chance at the first choice
    RoomData* resting = s.Add("resting");
    // The rooms without a chance stand before a and between a and b on purpose: they must take no
    // length, so a still starts at 0 and b at 1.
    s.Use({medium, a, resting, b}, 10);
    // This has to follow Use, because handing over the rooms clears their quarantine.
    resting->PutInQuarantine(3);
    ScriptedDraws draws{c.u};
    RoomData* chosen = s.randomizer->GetRandomSegmentByChanceMethod(s.randomizer->GetAllSegments(), *s.stats, {});
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetLevelTextureName(), c.chosen);
    EXPECT_EQ(a->GetChanceStart(), 0.f);
    EXPECT_EQ(a->GetChanceEnd(), 1.f);
    EXPECT_EQ(b->GetChanceStart(), 1.f);
    EXPECT_EQ(b->GetChanceEnd(), 1.f + c.rarityB);
    EXPECT_EQ(medium->GetChanceEnd(), 0.f) << "no interval for a room without chance";
    // The chosen room gets the full quarantine and the choice itself takes nothing off. The
    // separate decay below then lowers both resting rooms by one: 10 to 9 for the chosen room, 3
    // to 2 for the other.
    EXPECT_EQ(chosen->GetQuarantine(), 10);
    EXPECT_EQ(s.randomizer->GetNumberOfAddedSegments(), 1);
    s.randomizer->QuarantineDecay();
    EXPECT_EQ(chosen->GetQuarantine(), 9);
    EXPECT_EQ(resting->GetQuarantine(), 2);
  }
}

// With exactly as many rooms as the quarantine, one room is free at every choice: the rooms take
// turns, each back on the quarantine-th choice after its last.
TEST(RoomChoice, QuarantineKeepsRoomsOutForItsLength) {
  SeededRandom::Seed(77);
  for (int q : {1, 2, 3, 5, 10}) {
    SCOPED_TRACE("quarantine " + std::to_string(q));
    Selection s;
    std::vector<RoomData*> rooms;
    for (int i = 0; i < q; ++i) rooms.push_back(s.Add("room" + std::to_string(i)));
    s.Use(rooms, q);
    LogCapture log;
    std::vector<std::string> picks;
    // Four full rounds. With a quarantine of 3 that is 12 picks: the first three come in random
    // order as the free rooms shrink from three to one, and from then on pick 3 must repeat pick
    // 0, pick 4 pick 1 and so on.
    for (int i = 0; i < 4 * q; ++i) picks.push_back(s.Next());
    for (std::size_t i = 0; i + q < picks.size(); ++i) EXPECT_EQ(picks[i + q], picks[i]) << "choice " << i + q;
    // Repeating with period q would also hold if one room came up every time, so each stretch of q
    // picks must hold q different names as well.
    for (std::size_t i = 0; i + q <= picks.size(); ++i)
      EXPECT_EQ(std::set<std::string>(picks.begin() + i, picks.begin() + i + q).size(), static_cast<std::size_t>(q));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  }
}

TEST(RoomChoice, FallsBackInsteadOfChoosingNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<D, float>> rooms;  // difficulty, rarity; named r0, r1, ...
    bool startRoom;
    std::vector<std::string> picks;
    std::vector<bool> warned;  // per pick: one warning (or, with no room at all, one error)
    int counted;               // rooms chosen after all picks
  };
  // In the first row the medium room has no chance at choice 0, so r0 is taken; at choice 1 r0
  // rests and r1 is taken; from choice 2 both rest and the fallback alternates. In the second row
  // hard rooms come too early for four choices, so the fallback ignores difficulty. It does
  // respect rarity 0: the third row goes to the start room, which is not counted.
  const Case cases[] = {
      {"two rooms, quarantine 10: the one chosen longest ago comes back",
       {{D::EASY, 1}, {D::MEDIUM, 1}},
       true,
       {"r0", "r1", "r0", "r1", "r0"},
       {false, false, true, true, true},
       5},
      {"only hard rooms at the start: least used first, in list order",
       {{D::HARD, 1}, {D::HARD, 1}, {D::HARD, 1}},
       true,
       {"r0", "r1", "r2", "r0"},
       {true, true, true, true},
       4},
      {"nothing may follow: the start room", {{D::EASY, 0}}, true, {"start", "start"}, {true, true}, 0},
      {"no room at all", {}, false, {"(none)"}, {true}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The seed decides no pick here, since the rows leave one candidate or none at every choice.
    // It just keeps the test from depending on the state an earlier one left.
    SeededRandom::Seed(3);
    Selection s;
    std::vector<RoomData*> rooms;
    for (auto& [difficulty, rarity] : c.rooms)
      rooms.push_back(s.Add("r" + std::to_string(rooms.size()), difficulty, rarity));
    std::vector<RoomData*> start;
    if (c.startRoom) start.push_back(s.start);
    s.Use(rooms, 10, start);
    for (std::size_t i = 0; i < c.picks.size(); ++i) {
      SCOPED_TRACE("choice " + std::to_string(i));
      // A new capture for each pick, so that the count below belongs to this choice alone.
      LogCapture log;
      EXPECT_EQ(s.Next(), c.picks[i]);
      EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), c.warned[i] ? 1u : 0u);
      if (c.warned[i] && c.startRoom) {
        EXPECT_TRUE(log.ContainsSubstring("No room can be chosen at choice "));
      }
    }
    EXPECT_EQ(s.randomizer->GetNumberOfAddedSegments(), c.counted);
    if (c.startRoom) {
      EXPECT_FALSE(start[0]->IsInQuarantine()) << "start rooms stay out of the quarantine";
    }
  }
  // The warning names the choice, the reason and the room.
  Selection s;
  RoomData* only = s.Add("room5");
  s.Use({only}, 10);
  // The first choice, number 0, puts the only room in quarantine. The capture starts after it, so
  // the message read below is that of choice 1.
  s.Next();
  LogCapture log;
  EXPECT_EQ(s.Next(), "room5");
  EXPECT_TRUE(log.Contains(
      "No room can be chosen at choice 1: every room with a chance is in quarantine; using the least recently used, "
      "'room5'"));
}

// Many runs of 30 rooms over a catalogue that is big enough: difficulty ramps, rarity 0 and the
// quarantine hold at every choice, and nothing ever falls back.
TEST(RoomChoice, TenThousandDrawsKeepTheRules) {
  SeededRandom::Seed(20240601);
  Selection s;
  std::vector<RoomData*> rooms;
  // Next gives names, so the difficulty is looked up by name. The map also serves as the list of
  // permitted results: "start" and "(none)" are not in it, so a fallback to either fails the check
  // in the loop.
  std::map<std::string, D> difficulty;
  auto add = [&](const std::string& name, D d, float rarity = 1) {
    rooms.push_back(s.Add(name, d, rarity));
    difficulty[name] = d;
  };
  // Big enough means this: a room chosen at n is free again at n + 10, so at most nine rooms rest
  // at a time. Seven easy rooms with a chance serve choice 0, and with the four medium ones there
  // are eleven from choice 1, which leaves at least two free.
  for (int i = 0; i < 6; ++i) add("easy" + std::to_string(i), D::EASY);
  for (int i = 0; i < 4; ++i) add("medium" + std::to_string(i), D::MEDIUM);
  for (int i = 0; i < 3; ++i) add("hard" + std::to_string(i), D::HARD);
  add("extreme", D::EXTREME);
  add("rare", D::EASY, 0.2f);
  add("never", D::EASY, 0);
  LogCapture log;
  std::map<std::string, int> counts;
  int draws = 0;
  // The count grows inside the inner loop, so the last run is finished even when it passes the
  // limit: 334 runs of 30 make 10020 draws.
  while (draws < 10000) {
    // Handing the rooms over again clears the quarantines and the randomizer's count, which keeps
    // n equal to its choice number. The map of last uses starts afresh for the same reason: a room
    // may open a run right after closing the one before.
    s.Use(rooms, 10);  // a new run
    std::map<std::string, int> last;
    for (int n = 0; n < 30; ++n, ++draws) {
      const std::string room = s.Next();
      ++counts[room];
      ASSERT_TRUE(difficulty.count(room)) << room;
      if (difficulty[room] == D::MEDIUM) {
        ASSERT_GE(n, 1) << room;
      }
      if (difficulty[room] == D::HARD) {
        ASSERT_GE(n, 6) << room;
      }
      if (difficulty[room] == D::EXTREME) {
        ASSERT_GE(n, 15) << room;
      }
      if (last.count(room)) {
        ASSERT_GE(n - last[room], 10) << room << " came back too soon";
      }
      last[room] = n;
    }
  }
  EXPECT_EQ(counts["never"], 0);
  EXPECT_GT(counts["rare"], 0);
  EXPECT_LT(counts["rare"], counts["easy0"]) << "rarity 0.2 is chosen less often than the same room at 1";
  EXPECT_GT(counts["extreme"], 0);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u) << "no choice needed the fallback";
}

TEST(RoomChoice, RarityWeighsTheDraw) {
  SeededRandom::Seed(99);
  Selection s;
  RoomData* one = s.Add("one", D::EASY, 1);
  RoomData* three = s.Add("three", D::EASY, 3);
  s.Use({one, three}, 0);  // no quarantine: every choice sees both
  int threes = 0;
  for (int i = 0; i < 10000; ++i) threes += s.Next() == "three";
  // The expected share is 3 / (1 + 3) = 0.75. Over 10000 draws the standard deviation is about
  // 0.0043, so 0.02 leaves more than four of them for a changed seed.
  EXPECT_NEAR(threes / 10000.0, 0.75, 0.02);
}

TEST(RoomChoice, StartRooms) {
  Selection s;
  LogCapture log;
  EXPECT_EQ(s.randomizer->GetStartSegment(), nullptr);
  EXPECT_TRUE(log.Contains("The room catalogue has no start room: no run can start"));

  RoomData* a = s.Add("start_a");
  RoomData* b = s.Add("start_b");
  RoomData* next = s.Add("next");
  s.Use({next}, 10, {a, b});
  // Start rooms are drawn from the engine's generator, not from the one for room choices. The
  // scripted integers are indices into the start list, 1 for b and then 0 for a.
  EngineRandom().SetSource(
      std::make_unique<ScriptedRandomSource>(std::initializer_list<float>{}, std::initializer_list<int>{1, 0}));
  EXPECT_EQ(s.randomizer->GetStartSegment(), b);
  EXPECT_EQ(s.randomizer->GetStartSegment(), a);
  EngineRandom().SetSource(nullptr);
  EXPECT_FALSE(a->IsInQuarantine());
  EXPECT_EQ(s.randomizer->GetNumberOfAddedSegments(), 0) << "start rooms are not counted as chosen";
}

// Room descriptions live for the process: a new game scene starts them fresh.
TEST(RoomChoice, ANewSceneResetsTheRooms) {
  Selection s;
  RoomData* a = s.Add("a");
  RoomData* b = s.Add("b");
  // Leftovers of an earlier scene are put on one room of each list, a quarantine on a following
  // room and a load count on a start room, because the reset has to reach both lists.
  a->PutInQuarantine(5);
  b->levelModes[3].loadCount = 4;
  LogCapture log;
  s.Use({a}, 10, {b});
  EXPECT_FALSE(a->IsInQuarantine());
  EXPECT_EQ(b->GetLowestLoadCount(), 0);
  EXPECT_EQ(b->levelModes[3].loadCount, 0);
  EXPECT_EQ(s.randomizer->GetNumberOfAddedSegments(), 0);
  EXPECT_TRUE(log.Contains(
      "The room catalogue has 1 rooms that can follow for a quarantine of 10; some choices will reuse a room in "
      "quarantine"));

  // Cleared so that lines from the first call cannot satisfy the checks below. The null rooms of
  // both lists are counted together, one plus one, and dropping the null start room leaves that
  // list empty, which is reported too.
  log.Clear();
  s.Use({a, nullptr}, 1, {nullptr});
  EXPECT_TRUE(log.Contains("The room catalogue lists 2 missing rooms; left out"));
  EXPECT_TRUE(log.Contains("The room catalogue has no start room"));
  EXPECT_EQ(s.randomizer->GetAllSegments().size(), 1u);
}

// The same seeds give the same rooms and variants; another seed another run.
TEST(RoomChoice, ARunRepeatsFromItsSeed) {
  // Both generators are seeded from the one number before anything is built, since a run that
  // leaves either in its old state could differ. The paths returned cover the variant as well as
  // the room.
  auto run = [](std::uint64_t seed) {
    SeededRandom::Seed(seed);
    EngineRandom().Seed(seed);
    Selection s;
    std::vector<RoomData*> rooms;
    for (int i = 0; i < 12; ++i) rooms.push_back(s.Add("room" + std::to_string(i), static_cast<D>(i % 3)));
    s.Use(rooms, 10);
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i) paths.push_back(s.randomizer->GetRandomSegment(*s.stats, {})->GetLevelToLoad());
    return paths;
  };
  EXPECT_EQ(run(12345), run(12345));
  EXPECT_NE(run(12345), run(12346));
  // 7 and 7 + 2^40 agree in their low 32 bits, so a seed cut down to an int would make these two
  // runs equal.
  EXPECT_NE(run(7), run(7 + (std::uint64_t{1} << 40))) << "the high bits of a seed count too";
}

TEST(SeededRandomTest, DrawsAndSeeds) {
  SeededRandom::Seed(5);
  EXPECT_EQ(SeededRandom::Seed(), 5);
  const float u = SeededRandom::value();
  EXPECT_GE(u, 0.f);
  EXPECT_LT(u, 1.f);
  // Goes back to the start of the current seed's sequence, so the next draw is u again and the
  // range can be checked against it: 2 + u * (4 - 2).
  SeededRandom::Reset();
  EXPECT_EQ(SeededRandom::Range(4.f, 2.f), 2.f + u * 2.f) << "min and max are the smaller and the larger argument";
  SeededRandom::Seed(5);
  EXPECT_EQ(SeededRandom::value(), u) << "seeding again restarts the sequence";

  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(SeededRandom::Range(3, 6));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5})) << "the maximum is excluded";
  EXPECT_EQ(SeededRandom::Range(5, 5), 5);

  SeededRandom::Seed(std::uint64_t{0xFFFFFFFF});
  EXPECT_EQ(SeededRandom::Seed(), -1) << "a 32-bit seed is kept as it is (signed)";

  // From the clock: the low 32 bits of the local ticks, as a signed int.
  auto clock = std::make_unique<FakeWallClock>(EpochSecondsFromCivil({2024, 3, 5, 6, 7, 8}), 3600);
  // Read before the clock is moved away, since the pointer is empty afterwards.
  const auto ticks = clock->LocalTicks();
  SetWallClock(std::move(clock));
  SeededRandom::SetNewRandomSeed();
  SetWallClock(nullptr);
  EXPECT_EQ(SeededRandom::Seed(), static_cast<int>(static_cast<std::uint32_t>(ticks)));
}

// --- The shipped catalogue ----------------------------------------------------------------------

class ShippedCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // The types have to be known before the load, which builds a RoomCatalogue from its file.
    RoomCatalogue::RegisterTypes();
    LogCapture log;
    catalogue = Assets::Load<RoomCatalogue>(RoomCatalogue::kDefaultPath);
    // The capture ends with SetUp, so the number of lines is kept for the test that checks it.
    loadLines = log.lines().size();
  }
  // Drops the loaded rooms, so the quarantines left by one test do not reach the next. The
  // catalogue pointer is not to be used after this.
  void TearDown() override { Assets::Clear(); }
  RoomCatalogue* catalogue = nullptr;
  std::size_t loadLines = 0;
};

TEST_F(ShippedCatalogue, LoadsCleanlyWithReadableIds) {
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(loadLines, 0u) << "no complaint while loading";
  ASSERT_FALSE(catalogue->startsegments.empty());
  EXPECT_EQ(catalogue->quarantine, 10);
  // One set serves both loops, so an id shared by a start room and a following room fails as well.
  std::set<int> ids;
  std::map<D, int> perDifficulty;
  int rare = 0;
  LogCapture log;
  for (RoomData* room : catalogue->segments) {
    SCOPED_TRACE(room->assetName());
    EXPECT_EQ(room->levelModes.size(), 8u) << "all eight variants";
    EXPECT_TRUE(ids.insert(room->GetAnalyticsId()).second) << "analytics ids are unique";
    EXPECT_GT(room->rarity, 0.f);
    ++perDifficulty[room->difficulty];
    rare += room->rarity < 1;
  }
  for (RoomData* room : catalogue->startsegments) {
    EXPECT_EQ(room->difficulty, D::EASY);
    EXPECT_TRUE(ids.insert(room->GetAnalyticsId()).second);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "every name gives a numeric analytics id";
  EXPECT_GE(perDifficulty[D::EASY], 4);
  EXPECT_GE(perDifficulty[D::MEDIUM], 4);
  EXPECT_GE(perDifficulty[D::HARD], 3);
  EXPECT_GT(rare, 0);
}

TEST_F(ShippedCatalogue, TenThousandDrawsNeverFallBack) {
  ASSERT_NE(catalogue, nullptr);
  SeededRandom::Seed(424242);
  StatsFixture f;
  auto& randomizer = f.stats->object().AddComponent<LevelRandomizer>();
  LogCapture log;
  int draws = 0;
  while (draws < 10000) {
    // Starts a run of 40 choices; 250 of them make the 10000 draws. It lies inside the capture, so
    // a complaint about the catalogue itself also fails the final check, which counts lines of any
    // level.
    randomizer.SetCatalogue(*catalogue);
    std::map<RoomData*, int> last;
    for (int n = 0; n < 40; ++n, ++draws) {
      RoomData* room = randomizer.GetRandomSegment(*f.stats, {});
      ASSERT_NE(room, nullptr);
      // The entry number is the earliest choice, counted from 0, at which a room may appear.
      ASSERT_GE(n, room->GetEntryNumber());
      if (last.count(room)) {
        ASSERT_GE(n - last[room], catalogue->quarantine);
      }
      last[room] = n;
    }
  }
  EXPECT_EQ(log.lines().size(), 0u) << (log.lines().empty() ? "" : log.lines().front().text);
}

}  // namespace
