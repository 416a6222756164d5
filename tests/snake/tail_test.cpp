// The snake's tail: growth from the length budget, links following the head's history, the lethal
// links, the death crash and the revive, and the small pieces that ride on the snake (turning
// pictures, splats, the running glow, hiding outside the active room).
//
// The head, its stats and the tail manager are the real ones, driven headless at 1/64 s with trigger
// contacts; links are copies of the game's own link template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "content/Catalogue.hpp"
#include "content/TailContent.hpp"
#include "economy/PeakStat.hpp"
#include "frame/Dump.hpp"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerArea.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "snake/DevGrowKey.hpp"
#include "snake/HideIfNotInActiveSegment.hpp"
#include "snake/IActiveRoomLookup.hpp"
#include "snake/ITailModAssigner.hpp"
#include "snake/LevelElement.hpp"
#include "snake/RotationDetection.hpp"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeSkin.hpp"
#include "snake/SnakeStats.hpp"
#include "snake/SnakeTailLink.hpp"
#include "snake/SnakeTailManager.hpp"
#include "snake/SpeedGraphic.hpp"
#include "snake/Splat.hpp"

using namespace plat;
using Dir = GenericControlScheme::Direction;
using Type = GenericControlScheme::InputType;

namespace {

// Puts a power-up on the links whose index is listed, the way the character mods will.
class FakeModAssigner : public Component, public ITailModAssigner {
 public:
  std::vector<int> modIndices;
  void AssignCharacterModToTailSegmentIfNeeded(SnakeTailLink& link) override {
    if (std::find(modIndices.begin(), modIndices.end(), link.tailIndex()) == modIndices.end()) return;
    ObjectRef mod = CreateObject("Mod", &link.tailGraphic->object());
    link.characterMod = Ref<Component>(&mod->AddComponent<SpriteRenderer>());
  }
};

class TailTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  void TearDown() override { EngineRandom().SetSource(nullptr); }

  // A fresh engine with head, stats and tail; `length` is the budget (start length 2 plus extras).
  void Build(int length = 2, std::function<void()> beforeStart = {}) {
    EngineRandom().SetSource(nullptr);
    moveStarts = 0;
    turnsAtMove.clear();
    onMoveStart = {};
    engine.reset();
    engine = std::make_unique<Engine>();
    Physics::Install(*engine);
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
    content::RegisterCatalogue(plat::Engine::Current());

    ObjectRef tailObject = CreateObject("tail manager");
    tail = &tailObject->AddComponent<SnakeTailManager>();
    tail->linkTemplate = engine->LoadTemplate(content::kTailLinkTemplate);

    ObjectRef head = CreateObject("head");
    head->SetTag("Player");
    head->AddComponent<TriggerArea>().SetCircle(0.3f);
    stats = &head->AddComponent<SnakeStats>();
    stats->_extraSegments = length - stats->_startLength;
    mover = &head->AddComponent<SnakeMover>();
    mover->OnNewMoveStarted.Subscribe(Owner::Process(), ListenerKey("turns"), [this] {
      ++moveStarts;
      if (onMoveStart) onMoveStart(moveStarts);
      // A turn asked for at move k is queued while move k runs, so move k + 1 takes it.
      if (auto it = turnsAtMove.find(moveStarts); it != turnsAtMove.end()) Press(it->second);
    });
    mover->OnDie.Subscribe(Owner::Process(), ListenerKey("die"), [this](HitableElement* e) {
      deaths.push_back({Time().frameCount, dynamic_cast<SnakeTailLink*>(e)});
    });
    deaths.clear();
    if (beforeStart) beforeStart();
    Step();  // frame 1: stats take their times, the tail finds the head and listens to it
  }

  void Step() { engine->Step(); }
  void Press(Dir d) {
    mover->ProcessInput(InputEvent(d, Type::MOVE));
    mover->ProcessInput(InputEvent(d, Type::MOVE_END));
  }
  // Steps until `done` holds (checked after each frame); false when it never does.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 4000) {
    for (int i = 0; i < maxFrames; ++i) {
      Step();
      if (done()) return true;
    }
    return false;
  }
  // Until `n` moves have started and the last of them has reached its cell.
  bool RunMoves(int n) {
    return RunUntil([&] { return moveStarts >= n && mover->GetState() == SnakeMover::State::Delay; });
  }
  std::vector<SnakeTailLink*> Links() const { return tail->GetTailSegments(); }

  struct Death {
    std::uint64_t frame;
    SnakeTailLink* link;
  };

  std::unique_ptr<Engine> engine;
  SnakeTailManager* tail = nullptr;
  SnakeStats* stats = nullptr;
  SnakeMover* mover = nullptr;
  int moveStarts = 0;
  std::map<int, Dir> turnsAtMove;
  std::function<void(int)> onMoveStart;
  std::vector<Death> deaths;
};

Vec2 Xy(const SnakeTailLink* link) { return link->transform().position().xy(); }
SpritePtr OnePixel() { return Sprite::FromTexture(Texture::Create(1, 1), 1); }

// A move's last frame may overshoot the eased sine, which bends back a little below its cell, so
// pieces at rest sit within a few thousandths of their cells.
constexpr float kRestTolerance = 0.01f;
::testing::AssertionResult NearCell(Vec2 got, Vec2 cell) {
  if ((got - cell).Length() <= kRestTolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") is not at cell (" << cell.x << ", "
                                       << cell.y << ")";
}

// --- Growth ---------------------------------------------------------------------------------------

TEST_F(TailTest, GrowsOneLinkPerMoveUpToTheBudget) {
  struct Case {
    const char* name;
    float rate;
    int length;
    std::map<int, int> raiseAfterMove;  // move -> new length, set while the head rests after it
    std::vector<int> linksAfterMove;
  };
  const std::vector<Case> cases = {
      {"score 0: the first two moves add links 0 and 1", 1, 2, {}, {1, 2, 2, 2, 2, 2}},
      {"budget raised by 3: one more link at each of the next three moves", 1, 2, {{3, 5}}, {1, 2, 2, 3, 4, 5, 5, 5}},
      {"rate 0.5: budget units 2, 4 and 6 make no link", 0.5f, 6, {}, {1, 1, 2, 2, 3, 3, 3, 3}},
      {"rate 0: no links, and no undefined growth step", 0, 4, {}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.length);
    tail->SetGrowRate(c.rate);
    std::vector<int> counts;
    mover->OnMoveDone.Subscribe(Owner::Process(), ListenerKey("count"), [&] {
      counts.push_back(tail->GetLinkCount());
      if (auto it = c.raiseAfterMove.find(static_cast<int>(counts.size())); it != c.raiseAfterMove.end())
        stats->_extraSegments = it->second - stats->_startLength;
    });
    Press(Dir::RIGHT);
    ASSERT_TRUE(RunMoves(static_cast<int>(c.linksAfterMove.size())));
    EXPECT_EQ(counts, c.linksAfterMove);
  }
}

TEST_F(TailTest, TheScoreIsTheBudgetAndGrowingRaisesItLive) {
  auto owned = std::make_unique<PeakStat>();
  owned->saveId = "tail_test_score";
  owned->_isPersistent = false;
  auto* score = static_cast<PeakStat*>(Assets::Register("TailTestScore", std::move(owned)));
  stats->_scoreStat = score;
  CreateObject("keys")->AddComponent<DevGrowKey>();
  Step();
  Press(Dir::RIGHT);
  ASSERT_TRUE(RunMoves(3));
  EXPECT_EQ(stats->GetLength(), 2);
  EXPECT_EQ(tail->GetLinkCount(), 2);

  // The development key adds one, as a grow pickup would; a grow of 2 adds two more.
  engine->MutableInput().keyDown[static_cast<std::size_t>(Key::G)] = true;
  Step();
  engine->MutableInput().keyDown[static_cast<std::size_t>(Key::G)] = false;
  EXPECT_EQ(score->Amount(), 1);
  mover->Grow(2);
  EXPECT_EQ(score->Amount(), 3);
  EXPECT_EQ(stats->GetLength(), 5);
  EXPECT_EQ(tail->GetLinkCount(), 2) << "the links come with the next moves, not at once";
  std::vector<int> counts;
  mover->OnMoveDone.Subscribe(Owner::Process(), ListenerKey("count"), [&] { counts.push_back(tail->GetLinkCount()); });
  ASSERT_TRUE(RunMoves(moveStarts + 4));
  EXPECT_EQ(counts, (std::vector<int>{3, 4, 5, 5}));
}

// --- Following ------------------------------------------------------------------------------------

TEST_F(TailTest, LinksTrailThroughTheCellsTheHeadLeft) {
  Build(4);
  // Right, then up at the fourth move, then left at the sixth: a bend the tail must go round.
  turnsAtMove = {{4, Dir::UP}, {6, Dir::LEFT}};
  std::vector<Vec2> headCells{{0, 0}};
  mover->OnMoveDone.Subscribe(Owner::Process(), ListenerKey("cells"),
                              [&] { headCells.push_back(mover->GetNewGridPos()); });
  int midMoveChecks = 0;
  int linksAtMoveStart = 0;  // read before the tail grows in the same raise
  onMoveStart = [&](int) { linksAtMoveStart = tail->GetLinkCount(); };
  mover->OnMoveUpdate.Subscribe(Owner::Process(), ListenerKey("mid"), [&] {
    // Mid-move every link has covered the same share of its step as the head.
    const Vec2 from = mover->GetOldGridPos(), to = mover->GetNewGridPos();
    const float headShare = (Vec2(mover->transform().position().xy()) - from).Length() / (to - from).Length();
    for (SnakeTailLink* link : Links()) {
      const int i = link->tailIndex();
      const int n = static_cast<int>(headCells.size());
      if (i >= linksAtMoveStart) continue;  // a link made in this move waits at the end
      const Vec2 start = headCells[static_cast<std::size_t>(n - 2 - i)];
      const Vec2 end = headCells[static_cast<std::size_t>(n - 1 - i)];
      EXPECT_NEAR((Xy(link) - start).Length(), headShare, 1e-5f) << "link " << i;
      EXPECT_NEAR((end - Xy(link)).Length(), 1 - headShare, 1e-5f) << "link " << i;
      ++midMoveChecks;
    }
  });
  Press(Dir::RIGHT);
  ASSERT_TRUE(RunMoves(8));
  EXPECT_GT(midMoveChecks, 0);

  // At rest link i lies in the cell the head left i + 1 moves ago.
  const std::vector<SnakeTailLink*> links = Links();
  ASSERT_EQ(links.size(), 4u);
  for (std::size_t i = 0; i < links.size(); ++i) {
    EXPECT_TRUE(NearCell(Xy(links[i]), headCells[headCells.size() - 2 - i])) << "link " << i;
    EXPECT_EQ(links[i]->object().name(), "Tail " + std::to_string(i));
    EXPECT_EQ(links[i]->object().parent(), tail->GetTailContainer());
    EXPECT_EQ(links[i]->transform().position().z, 0.0f);
    EXPECT_NE(links[i]->object().tag(), "Player") << "hazards must not take a link for the head";
  }
  EXPECT_EQ(tail->GetTailContainer()->name(), "Tail");
  // Their rows set their draw order, lower rows in front.
  Step();
  for (SnakeTailLink* link : links) {
    const SortingGroup* group = link->object().GetComponent<SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingOrder(), -20 * static_cast<int>(std::nearbyint(link->transform().position().y)));
  }
  // The dump lists the tail's cells from the head outwards.
  const nlohmann::json dump = Dump::Collect();
  ASSERT_TRUE(dump.contains("tail"));
  ASSERT_EQ(dump["tail"].size(), 4u);
  for (std::size_t i = 0; i < links.size(); ++i) {
    const Vec2 cell = headCells[headCells.size() - 2 - i];
    EXPECT_EQ(dump["tail"][i], nlohmann::json::array({std::lround(cell.x), std::lround(cell.y)}));
  }
}

// --- Hitting the tail -----------------------------------------------------------------------------

TEST_F(TailTest, OnlyTheFourthLinkOnIsLethal) {
  Build(6);
  Press(Dir::RIGHT);
  ASSERT_TRUE(RunMoves(6));
  const std::vector<SnakeTailLink*> links = Links();
  ASSERT_EQ(links.size(), 6u);
  for (SnakeTailLink* link : links) EXPECT_EQ(link->IsLethal(), link->tailIndex() >= 3) << link->tailIndex();
  // The hazard hook itself: harmless links leave the head alive, a lethal one kills it once.
  for (int i : {0, 1, 2}) links[static_cast<std::size_t>(i)]->CharacterHit(*mover);
  EXPECT_FALSE(mover->IsDead());
  links[3]->CharacterHit(*mover);
  links[4]->CharacterHit(*mover);
  EXPECT_TRUE(mover->IsDead());
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].link, links[3]);
}

TEST_F(TailTest, RunningIntoItsOwnTailKillsOnlyFromTheFourthLink) {
  struct Case {
    const char* name;
    int length;
    std::map<int, Dir> turns;
    std::optional<int> deadlyLink;
  };
  // The head runs right for five moves, then turns. Turning back into the cell just left crosses
  // links 0 and 1 only; a loop of four turns meets link 3 in the cell it started from.
  const std::vector<Case> cases = {
      {"loop of four turns with four links", 4, {{5, Dir::UP}, {6, Dir::LEFT}, {7, Dir::DOWN}}, 3},
      {"loop of four turns with three links", 3, {{5, Dir::UP}, {6, Dir::LEFT}, {7, Dir::DOWN}}, std::nullopt},
      {"turn back with a short tail", 2, {{5, Dir::UP}, {6, Dir::DOWN}}, std::nullopt},
      {"turn back with a long tail", 10, {{5, Dir::UP}, {6, Dir::DOWN}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.length);
    turnsAtMove = c.turns;
    std::uint64_t lastMoveStart = 0;
    mover->OnNewMoveStarted.Subscribe(Owner::Process(), ListenerKey("last"), [&] {
      if (moveStarts == 8) lastMoveStart = Time().frameCount;
    });
    Press(Dir::RIGHT);
    RunUntil([&] { return mover->IsDead() || moveStarts >= 10; }, 600);
    if (!c.deadlyLink) {
      EXPECT_TRUE(deaths.empty());
      EXPECT_GE(moveStarts, 10);
      continue;
    }
    ASSERT_EQ(deaths.size(), 1u) << "OnDie is raised once";
    ASSERT_NE(deaths[0].link, nullptr);
    EXPECT_EQ(deaths[0].link->tailIndex(), *c.deadlyLink);
    EXPECT_EQ(moveStarts, 8) << "the head dies during the move back into its first cell of the loop";
    EXPECT_GT(deaths[0].frame, lastMoveStart);
    EXPECT_EQ(mover->GetNewGridPos(), Vec2(4, 0));
  }
}

// --- Death crash ----------------------------------------------------------------------------------

TEST_F(TailTest, DeathCrashRipplesFromTheHeadWithScriptedDraws) {
  Build(3);
  Press(Dir::RIGHT);
  // Hazards kill during a move, when every link travels forwards.
  ASSERT_TRUE(RunUntil([&] {
    return moveStarts >= 5 && mover->GetState() == SnakeMover::State::Move && mover->GetEasedMoveRatio() > 0.3f;
  }));
  const std::vector<SnakeTailLink*> links = Links();
  ASSERT_EQ(links.size(), 3u);
  std::vector<Vec2> before;
  for (SnakeTailLink* link : links) {
    EXPECT_EQ(link->GetDirection(), Vec3(1, 0, 0));
    before.push_back(Xy(link));
  }
  // A tween still running on link 1 is completed (its callback runs) and no longer pulls the link:
  // the jolt is measured from where the link was when its crash began, two frames into that tween.
  bool slideCompleted = false;
  Tweens::Move(&links[1]->object(), {before[1].x, before[1].y + 5, 0}, 10.0f).OnComplete([&] {
    slideCompleted = true;
  });
  const float slid = 5 * Evaluate(Ease::OutQuad, (2.0f / 64) / 10);

  // r per link (delays 0.01, 0.02, 0.06 s), then r1..r4 of each link when its delay has passed.
  auto script = std::make_unique<ScriptedRandomSource>();
  script->QueueFloats({0.5f, 0.0f, 1.0f});
  script->QueueFloats({0.0f, 0.5f, 0.25f, 0.5f});
  script->QueueFloats({0.0f, 1.0f, 0.25f, 0.0f});
  script->QueueFloats({0.5f, 1.0f, 0.75f, 1.0f});
  ScriptedRandomSource* draws = script.get();
  EngineRandom().SetSource(std::move(script));

  const AngledSprites pictures{OnePixel(), OnePixel(), OnePixel(), OnePixel(), false};
  for (SnakeTailLink* link : links) link->skin->SetSkin(pictures);
  mover->Die(nullptr);
  EXPECT_EQ(draws->FloatsLeft(), 12u) << "one delay draw per link at death";
  for (SnakeTailLink* link : links) EXPECT_FALSE(link->object().GetComponent<TriggerArea>()->enabled());
  // Frames are 1/64 s: the draws of link 0 come one frame after the death, link 1 two, link 2 four.
  std::vector<std::size_t> left;
  for (int f = 0; f < 5; ++f) {
    Step();
    left.push_back(draws->FloatsLeft());
  }
  EXPECT_EQ(left, (std::vector<std::size_t>{8, 4, 4, 0, 0}));

  EXPECT_TRUE(slideCompleted);
  for (int f = 0; f < 30; ++f) Step();  // every 0.3-s jolt is over
  const std::vector<Vec2> expected = {
      {before[0].x + 0.1f - 0.3f, before[0].y + 0.1f},  // r2 0.5 at 0 deg, r4 0.5 at 90 deg
      {before[1].x + 0.2f - 0.3f, before[1].y + slid},  // r2 1 at 0 deg, r4 0
      {before[2].x - 0.2f - 0.3f, before[2].y - 0.2f},  // r2 1 at 180 deg, r4 1 at 270 deg
  };
  for (std::size_t i = 0; i < links.size(); ++i) {
    EXPECT_NEAR(Xy(links[i]).x, expected[i].x, 1e-4f) << "link " << i;
    EXPECT_NEAR(Xy(links[i]).y, expected[i].y, 1e-4f) << "link " << i;
    // Jolted 0.3 backwards, the link still faces the way the snake went.
    EXPECT_EQ(links[i]->tailGraphic->sprite(), pictures.right) << "link " << i;
  }
}

// Each link's joint reaches from it towards the piece ahead, stopping short of both centres by the
// same inset, so the pictures join without a gap in a line and across a corner's chord.
TEST_F(TailTest, JointsSpanTheGapToThePieceAhead) {
  Build(3);
  Press(Dir::RIGHT);
  ASSERT_TRUE(RunMoves(4));
  const std::vector<SnakeTailLink*> links = Links();
  ASSERT_EQ(links.size(), 3u);
  for (SnakeTailLink* link : links) {
    const Transform& joint = link->jointGraphic->object().transform();
    EXPECT_NEAR(joint.localScale().y, 1 - 2 * SnakeTailLink::kJointInset, kRestTolerance);
    EXPECT_NEAR(joint.localPosition().x, 0.5f, kRestTolerance) << "half way to the piece ahead";
    EXPECT_NEAR(joint.localEulerAngles().z, -90, 1e-3f) << "its picture runs up; the piece ahead is right";
  }

  struct Case {
    const char* name;
    Vec2 ahead;  // from the link
    float degrees, span;
  };
  const std::vector<Case> cases = {
      {"up", {0, 1}, 0, 0.5f},
      {"left", {-1, 0}, 90, 0.5f},
      {"down", {0, -1}, -180, 0.5f},
      {"half way round a corner", {0.5f, 0.5f}, -45, std::sqrt(0.5f) - 0.5f},
      {"pictures that overlap need no joint", {0.3f, 0}, -90, 0},
      {"on the same spot the last turn stays", {0, 0}, -90, 0},
      {"a doorway's jump between rooms is not bridged", {0, 3}, -90, 0},
  };
  SnakeTailLink& link = *links.back();
  const Vec3 at = link.transform().position();
  const Transform& joint = link.jointGraphic->object().transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link.StretchJointTo({at.x + c.ahead.x, at.y + c.ahead.y, 0});
    EXPECT_NEAR(joint.localEulerAngles().z, c.degrees, 1e-3f);
    EXPECT_NEAR(joint.localScale().y, c.span, 1e-5f);
    EXPECT_NEAR(joint.localPosition().x, c.ahead.x / 2, 1e-5f);
    EXPECT_NEAR(joint.localPosition().y, c.ahead.y / 2, 1e-5f);
  }
}

// --- Revive ---------------------------------------------------------------------------------------

TEST_F(TailTest, ReviveRaisesAndFadesTheLinksThenRemovesThemAndTheTailRegrows) {
  Build(4, [] { CreateObject("mods")->AddComponent<FakeModAssigner>().modIndices = {2}; });
  Press(Dir::RIGHT);
  ASSERT_TRUE(RunMoves(5));
  std::vector<Ref<SnakeTailLink>> old;
  for (SnakeTailLink* link : Links()) old.emplace_back(link);
  ASSERT_EQ(old.size(), 4u);
  Ref<SpriteRenderer> modSprite = RefCast<SpriteRenderer>(old[2]->characterMod);
  ASSERT_TRUE(modSprite);

  mover->Die(nullptr);
  for (int f = 0; f < 30; ++f) Step();
  mover->OnRevive();
  for (int f = 0; f < 64; ++f) Step();  // one second into the two
  for (const Ref<SnakeTailLink>& link : old) {
    ASSERT_TRUE(link);
    const float y = link->tailGraphic->object().transform().localPosition().y;
    EXPECT_GT(y, 0.3f);
    EXPECT_LT(y, 2.0f);
    EXPECT_GT(link->tailGraphic->color().a, 0.0f);
    EXPECT_LT(link->tailGraphic->color().a, 1.0f);
    EXPECT_LT(link->shadowGraphic->color().a, 1.0f);
  }
  EXPECT_LT(modSprite->color().a, 1.0f) << "a riding power-up fades with its link";

  ASSERT_TRUE(RunUntil([&] { return !mover->IsDead(); }, 200));
  Step();
  for (const Ref<SnakeTailLink>& link : old) EXPECT_FALSE(link) << "every link is removed";
  EXPECT_FALSE(modSprite);
  EXPECT_EQ(tail->GetLinkCount(), 0);
  EXPECT_EQ(tail->GetCheckedGrowthIndex(), 0);
  EXPECT_EQ(tail->GetTailContainer()->childCount(), 0u);

  // The next life starts tailless and grows one link per move, from the revive spot.
  const int startsBefore = moveStarts;
  Press(Dir::UP);
  ASSERT_TRUE(RunMoves(startsBefore + 2));
  EXPECT_EQ(tail->GetLinkCount(), 2);
  ASSERT_TRUE(RunMoves(startsBefore + 5));
  const std::vector<SnakeTailLink*> links = Links();
  ASSERT_EQ(links.size(), 4u);
  for (std::size_t i = 0; i < links.size(); ++i) {
    EXPECT_TRUE(NearCell(Xy(links[i]), Vec2(0, 4.0f - static_cast<float>(i)))) << "link " << i;
    EXPECT_TRUE(links[i]->object().GetComponent<TriggerArea>()->enabled());
  }
}

// --- Power-ups on links ---------------------------------------------------------------------------

TEST_F(TailTest, APendingPowerUpTakesTheNewLinkBeforeItIsAnnounced) {
  Build(3, [] { CreateObject("mods")->AddComponent<FakeModAssigner>().modIndices = {0, 1, 2}; });
  std::vector<bool> hadModWhenAnnounced;
  tail->OnNewTailSegment.Subscribe(Owner::Process(), ListenerKey("new"), [&](SnakeTailLink* link) {
    hadModWhenAnnounced.push_back(static_cast<bool>(link->characterMod));
  });
  Press(Dir::RIGHT);
  ASSERT_TRUE(RunMoves(3));
  EXPECT_EQ(hadModWhenAnnounced, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(tail->GetTailSegmentWithoutMod(), nullptr) << "every link carries a power-up";
  Destroy(&Links()[1]->characterMod->object());
  EXPECT_EQ(tail->GetTailSegmentWithoutMod(), Links()[1]) << "a power-up that is gone leaves its link free";
}

// --- Turning pictures -----------------------------------------------------------------------------

TEST(RotationDetectionTest, TurnsThePictureByTheMainDirectionOfTravel) {
  struct Case {
    const char* name;
    bool useUpForAll;
    std::vector<Vec2> positions;  // one per frame
    std::vector<const char*> shown;
  };
  const std::vector<Case> cases = {
      {"before any movement: right", false, {{0, 0}}, {"right"}},
      {"steps of 0.04 count once they add up past 0.1",
       false,
       {{0, 0.04f}, {0, 0.08f}, {0, 0.12f}, {0, 0.16f}},
       {"right", "right", "up", "up"}},
      {"each axis direction", false, {{-1, 0}, {-1, -1}, {0, -1}, {0, 0}}, {"left", "down", "right", "up"}},
      {"a diagonal counts as up or down", false, {{0.5f, 0.5f}, {0, 0}}, {"up", "down"}},
      {"up for all", true, {{-1, 0}, {-1, -1}, {0, -1}}, {"up", "up", "up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    const AngledSprites set{OnePixel(), OnePixel(), OnePixel(), OnePixel(), c.useUpForAll};
    auto name = [&](const SpritePtr& s) {
      return s == set.up ? "up" : s == set.down ? "down" : s == set.left ? "left" : s == set.right ? "right" : "?";
    };
    ObjectRef o = e.CreateObject("piece");
    SpriteRenderer& renderer = o->AddComponent<SpriteRenderer>();
    SnakeSkin& skin = o->AddComponent<SnakeSkin>();
    skin.SetSkin(set);
    e.Step();  // started; still at the origin
    std::vector<const char*> shown;
    for (Vec2 p : c.positions) {
      o->transform().SetPosition({p.x, p.y, 0});
      e.Step();
      shown.push_back(name(renderer.sprite()));
    }
    std::vector<std::string> got(shown.begin(), shown.end()), want(c.shown.begin(), c.shown.end());
    EXPECT_EQ(got, want);
  }
}

TEST(RotationDetectionTest, ReportsDegreesAndOnlyRealChanges) {
  Engine e;
  ObjectRef o = e.CreateObject("piece");
  RotationDetection& rd = o->AddComponent<RotationDetection>();
  int changes = 0;
  rd.OnDirectionChange.Subscribe(Owner::Process(), ListenerKey("c"), [&] { ++changes; });
  e.Step();
  const std::vector<std::pair<Vec2, float>> steps = {
      {{1, 0}, 0}, {{2, 0}, 0}, {{2, 1}, 90}, {{1, 1}, 180}, {{1, 0}, -90}};
  for (auto [p, degrees] : steps) {
    o->transform().SetPosition({p.x, p.y, 0});
    e.Step();
    EXPECT_NEAR(rd.GetDirectionInDegress(), degrees, 1e-4f);
  }
  EXPECT_EQ(changes, 4) << "going on in the same direction is no change";
}

// --- Splats ---------------------------------------------------------------------------------------

TEST_F(TailTest, SplatPopsUpAfterTheMoveWithARandomPictureAndAngle) {
  std::vector<SpritePtr> pictures = {OnePixel(), OnePixel(), OnePixel()};
  engine->RegisterTemplate("TestSplat", [&](Object& root) {
    root.AddComponent<SpriteRenderer>();
    root.AddComponent<Splat>().sprites = pictures;
  });
  EngineRandom().SetSource(
      std::make_unique<ScriptedRandomSource>(std::initializer_list<float>{0.25f}, std::initializer_list<int>{2}));
  ObjectRef splat = Spawn(engine->LoadTemplate("TestSplat"), {3, 4, 0});
  EXPECT_EQ(splat->GetComponent<SpriteRenderer>()->sprite(), pictures[2]);
  EXPECT_FLOAT_EQ(splat->transform().localEulerAngles().z, 90.0f);
  EXPECT_EQ(splat->transform().localScale(), Vec3(0, 0, 0));
  // Still flat for one move time (0.21 s = 13.44 frames), then it grows over 0.3 s, overshooting.
  float peak = 0;
  for (int f = 1; f <= 40; ++f) {
    Step();
    const float s = splat->transform().localScale().x;
    if (f <= 13) {
      EXPECT_EQ(s, 0.0f) << "frame " << f;
    }
    peak = std::max(peak, s);
  }
  EXPECT_GT(peak, 1.0f) << "back ease";
  EXPECT_EQ(splat->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(TailTest, TheHeadLeavesSplatsWhileSplattingFromTheGamesTemplate) {
  content::DressSnakeHead(mover->object());
  ASSERT_TRUE(mover->splatTemplate);
  mover->SetSplatting(true);
  Press(Dir::RIGHT);
  ASSERT_TRUE(RunMoves(3));
  const std::vector<Splat*> splats = FindAll<Splat>();
  ASSERT_EQ(splats.size(), 3u);
  for (std::size_t i = 0; i < splats.size(); ++i)
    EXPECT_EQ(splats[i]->transform().position(), Vec3(static_cast<float>(i), 0, 0)) << "the cell just left";
}

// --- The running glow -----------------------------------------------------------------------------

TEST_F(TailTest, SpeedGlowFollowsRunningAndFacesTheWayTheHeadGoes) {
  PlayerPrefs::SetInt(SnakeStats::kSpeedEnabledKey, 1);
  ObjectRef glowObject = CreateObject("glow", &mover->object());
  SpriteRenderer& glow = glowObject->AddComponent<SpriteRenderer>();
  ParticleSystem& dots = glowObject->AddComponent<ParticleSystem>();
  dots.playOnAwake = false;
  SpeedGraphic& speed = glowObject->AddComponent<SpeedGraphic>();
  speed._sprite = Ref<SpriteRenderer>(&glow);
  speed._particles = Ref<ParticleSystem>(&dots);
  speed._offColor = Color(1, 1, 1, 0);
  speed._onColor = Color(1, 0, 0, 1);
  Step();  // its start: found the stats, switched off
  EXPECT_FALSE(speed.IsActive());
  for (int f = 0; f < 14; ++f) Step();
  EXPECT_EQ(glow.color(), Color(1, 1, 1, 0)) << "off within 0.2 s";

  Press(Dir::RIGHT);  // the first input starts moving right
  ASSERT_TRUE(RunMoves(1));
  Press(Dir::RIGHT);  // a clean repeat in the direction of travel: running
  ASSERT_TRUE(stats->IsRunning());
  EXPECT_TRUE(speed.IsActive());
  EXPECT_TRUE(dots.isPlaying());
  for (int f = 0; f < 32; ++f) Step();
  EXPECT_GT(glow.color().a, 0.0f);
  EXPECT_LT(glow.color().a, 1.0f) << "half-way through the 1-s fade in";
  EXPECT_FLOAT_EQ(glowObject->transform().localEulerAngles().z, 0.0f);
  EXPECT_NEAR(dots.startRotation.min, -std::numbers::pi_v<float> / 2, 1e-6f);

  turnsAtMove[moveStarts + 1] = Dir::UP;
  const int target = moveStarts + 3;
  ASSERT_TRUE(RunMoves(target));
  EXPECT_FALSE(stats->IsRunning()) << "a turn ends running";
  EXPECT_FALSE(speed.IsActive());
  EXPECT_FALSE(dots.isPlaying());
  EXPECT_FLOAT_EQ(glowObject->transform().localEulerAngles().z, 90.0f);
  EXPECT_NEAR(dots.startRotation.min, 0.0f, 1e-6f);
}

// --- Hidden outside the active room ---------------------------------------------------------------

class FakeRooms : public Component, public IActiveRoomLookup {
 public:
  bool active = true;
  int maxX = 2;  // the active room holds the cells x <= maxX
  Ref<LevelElement> element;
  bool HasActiveRoom() const override { return active; }
  LevelElement* GetElementInActiveRoom(::Cell cell) const override { return cell.x <= maxX ? element.get() : nullptr; }
};

class PlainElement : public LevelElement {};

TEST(HideIfNotInActiveSegmentTest, ShowsRenderersOnlyOverTheActiveRoom) {
  struct Case {
    const char* name;
    bool roomActive;
    float x;
    bool visible;
  };
  const std::vector<Case> cases = {
      {"inside", true, 1, true},
      {"outside", true, 3, false},
      {"2.5 rounds to 2", true, 2.5f, true},
      {"3.5 rounds to 4", true, 3.5f, false},
      {"no active room: left alone", false, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    ObjectRef roomsObject = e.CreateObject("rooms");
    FakeRooms& rooms = roomsObject->AddComponent<FakeRooms>();
    rooms.active = c.roomActive;
    rooms.element = Ref<LevelElement>(&roomsObject->AddComponent<PlainElement>());
    ObjectRef o = e.CreateObject("link");
    SpriteRenderer& own = o->AddComponent<SpriteRenderer>();
    ObjectRef child = e.CreateObject("picture", o.get());
    SpriteRenderer& picture = child->AddComponent<SpriteRenderer>();
    HideIfNotInActiveSegment& hide = o->AddComponent<HideIfNotInActiveSegment>();
    o->transform().SetPosition({c.x, 0, 0});
    e.Step();
    EXPECT_EQ(hide.IsVisible(), c.visible);
    EXPECT_EQ(own.enabled(), c.visible);
    EXPECT_EQ(picture.enabled(), c.visible);
    // And back once it is over the room again.
    o->transform().SetPosition({0, 0, 0});
    e.Step();
    EXPECT_TRUE(picture.enabled());
  }
}

}  // namespace
