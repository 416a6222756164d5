// The head's movement: queue rules, the move routine's timing to the frame, running, skips,
// doorway passage, death, revive and the run's pause.
//
// Expected frames are for 1/64-s frames with input arriving in the per-frame phase of the listed
// frame (as the arrow keys do); they follow from the timing rules: 0.21 s moves eased, a 0.13 s pause
// unless a turn waits, the queued-turn catch-up, single-precision arithmetic.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Engine.h"
#include "snake/ISnakeTail.hpp"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"
#include "ui/AnimationTimingData.hpp"
#include "world/Doorway.hpp"

using namespace plat;
using Dir = GenericControlScheme::Direction;
using Type = GenericControlScheme::InputType;

namespace {

// Feeds the mover in the per-frame phase, like a control scheme would.
class Driver : public Component {
 public:
  Ref<SnakeMover> mover;
  // Keyed by the frame in which the input arrives. An entry must be added before that frame is
  // stepped, because a frame already past is never looked up again. Several directions in one
  // frame are fed in vector order.
  std::map<std::uint64_t, std::vector<Dir>> presses;
  void OnUpdate() override {
    auto it = presses.find(Time().frameCount);
    if (it == presses.end() || !mover) return;
    for (Dir d : it->second) {
      // Press and release go in together, so no key counts as held and a later press of the same
      // direction is a fresh one. The running test relies on this.
      mover->ProcessInput(InputEvent(d, Type::MOVE));
      mover->ProcessInput(InputEvent(d, Type::MOVE_END));
    }
  }
};

class FakeTail : public Component, public ISnakeTail {
 public:
  // Tests set this to tell the mover how long the tail is; it bounds which history index a link
  // can reach.
  int links = 0;
  int crashes = 0;
  int GetLinkCount() const override { return links; }
  void DoDeathCrash() override { ++crashes; }
  void PlayReviveAnimation() override {}
  void AfterReviveAnimationDone(Vec3) override {}
};

struct Move {
  std::uint64_t frame;
  Vec2 from, to;
  // Exact float comparison works here because grid positions are whole numbers.
  bool operator==(const Move&) const = default;
};

// Lets gtest print a readable list of moves when two vectors differ.
std::ostream& operator<<(std::ostream& os, const Move& m) {
  return os << "{" << m.frame << ": (" << m.from.x << "," << m.from.y << ")->(" << m.to.x << "," << m.to.y << ")}";
}

class MoverTest : public ::testing::Test {
 protected:
  // The config has to arrive through the constructor, since SetUp builds the engine from it right
  // afterwards. The default argument keeps the fixture default-constructible for TEST_F.
  explicit MoverTest(EngineConfig config = {}) : config_(config) {}
  void SetUp() override { Build(); }
  // A fresh engine, head and prefs (for tables of cases that each need a new snake).
  void Build() {
    starts.clear();
    dones.clear();
    // The old engine goes before the new one is constructed; plain assignment would have both
    // alive for a moment. The raw pointers below refer to the old objects until they are
    // reassigned, so a test must not keep its own copies across a Build.
    engineOwner.reset();
    engineOwner = std::make_unique<Engine>(config_);
    // Each Build starts with an empty store, so a preference such as the speed setting has to be
    // set after Build, not before.
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
    ObjectRef tailObject = engineOwner->CreateObject("tail");
    tail = &tailObject->AddComponent<FakeTail>();
    ObjectRef head = engineOwner->CreateObject("head");
    stats = &head->AddComponent<SnakeStats>();
    mover = &head->AddComponent<SnakeMover>();
    driver = &engineOwner->CreateObject("driver")->AddComponent<Driver>();
    driver->mover = Ref<SnakeMover>(mover);
    mover->pauseResumeAnimationTiming = &resumeTiming;
    mover->OnNewMoveStarted.Subscribe(Owner::Process(), ListenerKey("s"), [this] {
      // When this event is raised the old and new cells already describe the starting move: the
      // first entry of a run to the right is {10, (0,0), (1,0)}.
      starts.push_back({Time().frameCount, mover->GetOldGridPos(), mover->GetNewGridPos()});
    });
    mover->OnMoveDone.Subscribe(Owner::Process(), ListenerKey("d"), [this] {
      // The cells still belong to the move that just ended, not to the next one.
      dones.push_back({Time().frameCount, mover->GetOldGridPos(), mover->GetNewGridPos()});
    });
    Step();  // frame 1: the stats take their times when the scene starts
  }
  // Returns once the given frame has been fully processed, so its events are already recorded. A
  // frame already reached steps nothing.
  void RunTo(std::uint64_t frame) {
    while (Time().frameCount < frame) engineOwner->Step();
  }
  void Step() { engineOwner->Step(); }
  std::vector<std::uint64_t> StartFrames() const {
    std::vector<std::uint64_t> f;
    for (auto& m : starts) f.push_back(m.frame);
    return f;
  }
  EngineConfig config_;
  std::unique_ptr<Engine> engineOwner;
  FakeTail* tail = nullptr;
  SnakeStats* stats = nullptr;
  SnakeMover* mover = nullptr;
  Driver* driver = nullptr;
  std::vector<Move> starts, dones;
  // The two times add up to 0.45 s, or 28.8 frames, which is the wait the pause tests allow for
  // after a resume.
  AnimationTimingData resumeTiming{0.25f, 0.2f};
};

TEST_F(MoverTest, StraightRunMovesAndRestsOnTheDefaultTimings) {
  EXPECT_FLOAT_EQ(stats->GetMoveTime(), 0.21f);
  EXPECT_FLOAT_EQ(stats->GetMoveDelay(), 0.13f);
  driver->presses[10] = {Dir::RIGHT};
  RunTo(130);
  // A move plus a pause is 0.34 s or 21.76 frames, yet the starts lie only 20 or 21 apart. That
  // fits leftover time being carried over and the start frame counting both for the pause it ends
  // and for the move it begins.
  EXPECT_EQ(StartFrames(), (std::vector<std::uint64_t>{10, 30, 51, 72, 93, 113}))
      << "the first input starts the first move in its own frame";
  ASSERT_GE(dones.size(), 6u);
  // 0.21 s is 13.44 frames, so 14 are needed. Frame 10 counts twice and frames 11 to 22 once each,
  // which gives 14 at frame 22.
  const std::vector<std::uint64_t> doneFrames = {22, 43, 63, 84, 105, 126};
  for (std::size_t i = 0; i < doneFrames.size(); ++i) {
    EXPECT_EQ(dones[i].frame, doneFrames[i]) << "move " << i;
    EXPECT_EQ(dones[i].to, Vec2(static_cast<float>(i + 1), 0));
  }
}

TEST_F(MoverTest, QueuedTurnsSkipThePauseAndAThirdTurnReplacesTheNewest) {
  std::vector<Dir> queued;
  mover->OnNewMoveQueued.Subscribe(Owner::Process(), ListenerKey("q"),
                                   [&](InputEvent e) { queued.push_back(e.direction); });
  driver->presses[10] = {Dir::RIGHT};
  // All three arrive during the first move. UP and LEFT fill the queue, then DOWN takes the place
  // of LEFT, leaving UP and DOWN.
  driver->presses[14] = {Dir::UP, Dir::LEFT, Dir::DOWN};
  RunTo(60);
  EXPECT_EQ(queued, (std::vector<Dir>{Dir::RIGHT, Dir::UP, Dir::LEFT, Dir::DOWN}));
  // With turns waiting, the moves start 7 frames apart, at 10, 17 and 24. Once the queue is empty
  // the pace is normal again, so the last start comes 20 frames later.
  const std::vector<Move> expected = {
      {10, {0, 0}, {1, 0}}, {17, {1, 0}, {1, 1}}, {24, {1, 1}, {1, 0}}, {44, {1, 0}, {1, -1}}};
  EXPECT_EQ(starts, expected) << "DOWN is tested against LEFT, so the head turns back into the cell it left";
}

TEST_F(MoverTest, SameAndCounterDirectionsAreDroppedSilently) {
  int queuedCount = 0;
  mover->OnNewMoveQueued.Subscribe(Owner::Process(), ListenerKey("q"), [&](InputEvent) { ++queuedCount; });
  driver->presses[10] = {Dir::RIGHT};
  // LEFT opposes the current RIGHT and the second RIGHT repeats it, so neither reaches the queue.
  // The one event counted is the press in frame 10.
  driver->presses[12] = {Dir::LEFT, Dir::RIGHT};
  RunTo(40);
  EXPECT_EQ(queuedCount, 1);
  EXPECT_TRUE(mover->GetQueuedMoves().empty());
}

TEST_F(MoverTest, RunningNeedsTheSettingAndACleanRepeatAndEndsOnATurn) {
  struct Case {
    bool speedEnabled;
    bool expectRunning;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.speedEnabled ? "SpeedEnabled = 1" : "SpeedEnabled absent");
    // Each case needs its own snake and an empty preference store, or the setting from the first
    // case would carry into the second.
    Build();
    if (c.speedEnabled) SnakeStats::SetSpeedEnabled(true);
    driver->presses[10] = {Dir::RIGHT};
    driver->presses[12] = {Dir::RIGHT};
    RunTo(13);
    EXPECT_EQ(stats->IsRunning(), c.expectRunning);
    RunTo(60);
    if (c.expectRunning) {
      // A halved cycle is 0.17 s or 10.88 frames, shortened by the shared start frame to steps of
      // about 10. The first gap is 11 because the move ran at full length until frame 12.
      EXPECT_EQ(StartFrames(), (std::vector<std::uint64_t>{10, 21, 31, 41, 51, 60}))
          << "running from frame 12 halves the move and the pause";
    }
    driver->presses[61] = {Dir::UP};
    RunTo(62);
    EXPECT_FALSE(stats->IsRunning()) << "any accepted turn ends running";
  }
}

TEST_F(MoverTest, SkippedMovesRestWholeMoveAndPauseTimes) {
  driver->presses[10] = {Dir::RIGHT};
  RunTo(30);
  // The move that started in frame 30 is left to finish. The next start shifts from 51 to 94,
  // which is 43 frames for two skipped cycles of 21.76 frames each.
  mover->AddMoveSkips(2);
  RunTo(140);
  EXPECT_EQ(StartFrames(), (std::vector<std::uint64_t>{10, 30, 94, 114, 135}));
}

class LongFrameTest : public MoverTest {
 protected:
  static EngineConfig HalfSecondFrames() {
    EngineConfig c;
    c.fixedDt = 0.5;
    // Raised along with the step so that a frame really lasts half a second; the limit being
    // tested is then the mover's own.
    c.maxFrameTime = 0.5;
    return c;
  }
  LongFrameTest() : MoverTest(HalfSecondFrames()) {}
};

TEST_F(LongFrameTest, AHalfSecondFrameAdvancesAMoveByAtMostAThirtiethOfASecond) {
  driver->presses[2] = {Dir::RIGHT};
  RunTo(2);
  float last = mover->GetMoveRatio();
  for (int i = 0; i < 6; ++i) {
    Step();
    const float ratio = mover->GetMoveRatio();
    // The ratio falls when a move gives way to the next, so only rises within a move are measured.
    // The bound is about 0.159 per frame.
    if (ratio > last) {
      EXPECT_LE(ratio - last, (1.0f / 30.0f) / 0.21f + 1e-5f);
    }
    last = ratio;
  }
  ASSERT_FALSE(dones.empty());
  // Six steps of 1/30 s make 0.2 s, short of 0.21 s, so seven are needed: two in frame 2 and one
  // in each of frames 3 to 7.
  EXPECT_EQ(dones[0].frame, 7u)
      << "the first frame counts 1/30 s for the pause and again for the move; then 1/30 s a frame";
}

TEST_F(MoverTest, DoorwayPassageExitsAfterTheMoveThenRestsAndGoesStraightOnOnce) {
  auto doorway = std::make_shared<Doorway>();
  ObjectRef enter = engineOwner->CreateObject("enter");
  // Far from the old room's cells, so a start at x = 41 can only come from the doorway.
  enter->transform().SetPosition({41, 0, 0});
  doorway->AddElement(enter->AddComponent<DoorwayElement>());
  doorway->SetEnterElementIndex(0);
  int exits = 0;
  mover->OnExitDoorway.Subscribe(Owner::Process(), ListenerKey("x"), [&](Doorway* d) {
    ++exits;
    EXPECT_EQ(d, doorway.get());
  });
  driver->presses[10] = {Dir::RIGHT};
  RunTo(12);
  mover->DoorwayWasHit(doorway);
  mover->DoorwayWasHit(doorway);  // reported twice: accepted once
  RunTo(22);
  EXPECT_EQ(exits, 1) << "the exit follows the move that ran into the doorway";
  EXPECT_FALSE(mover->IsMoving());
  // Queued while the head stands between rooms. It must survive the entry but wait for one
  // straight move.
  driver->presses[25] = {Dir::UP};
  RunTo(26);
  mover->EnterViaDoorway(doorway.get(), doorway->GetEnterPosition());
  const std::uint64_t entered = Time().frameCount;
  RunTo(entered + 80);
  ASSERT_GE(starts.size(), 3u);
  EXPECT_EQ(starts[1].from, Vec2(41, 0));
  EXPECT_EQ(starts[1].to, Vec2(42, 0)) << "the first move in the new room ignores the queue";
  // The full rest is 21.76 frames, so 21 is the lower bound in whole frames.
  EXPECT_GE(starts[1].frame - entered, 21u) << "one whole move time plus pause of stillness first";
  EXPECT_EQ(starts[2].to, Vec2(42, 1)) << "then the queued turn";
}

TEST_F(MoverTest, LinksFollowTheHistoryAndJumpBetweenRoomsHalfwayThroughAMove) {
  // Sets the last index the history lookup may use, which the final check of this test depends on.
  tail->links = 2;
  auto doorway = std::make_shared<Doorway>();
  ObjectRef enter = engineOwner->CreateObject("enter");
  enter->transform().SetPosition({41, 0, 0});
  doorway->AddElement(enter->AddComponent<DoorwayElement>());
  doorway->SetEnterElementIndex(0);
  driver->presses[10] = {Dir::RIGHT};
  RunTo(12);
  mover->DoorwayWasHit(doorway);
  RunTo(23);
  mover->EnterViaDoorway(doorway.get(), doorway->GetEnterPosition());
  // Wait for the first move in the new room, then sample the first link through it.
  while (starts.size() < 2) Step();
  // Both flags must end up true; otherwise the samples could all fall in one half of the move and
  // the test would prove nothing about the jump.
  bool sawOld = false, sawNew = false;
  while (dones.size() < 2) {
    // Link 0 follows the head's last step, from (1,0) in the old room to (41,0) in the new one.
    // These cells are not neighbours, so sliding between them would draw the link crossing the
    // gap.
    const Vec2 link = mover->GetPositionAtIndex(0);
    if (mover->GetEasedMoveRatio() < 0.5f) {
      EXPECT_EQ(link, Vec2(1, 0)) << "the older cell until halfway";
      sawOld = true;
    } else {
      EXPECT_EQ(link, Vec2(41, 0)) << "the newer cell from halfway on";
      sawNew = true;
    }
    Step();
  }
  EXPECT_TRUE(sawOld && sawNew);
  // With two links, index 99 is held at 2.
  EXPECT_EQ(mover->GetPositionAtIndex(99), mover->GetPositionAtIndex(2)) << "links past the tail wait at its end";
}

TEST_F(MoverTest, DieIsIdempotentAndStopsEverything) {
  int deaths = 0;
  mover->OnDie.Subscribe(Owner::Process(), ListenerKey("d"), [&](HitableElement*) { ++deaths; });
  driver->presses[10] = {Dir::RIGHT};
  // Pressed in the frame of the death, so that Die has a waiting turn to clear.
  driver->presses[15] = {Dir::UP};
  RunTo(15);
  mover->Die(nullptr);
  mover->Die(nullptr);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(tail->crashes, 1);
  EXPECT_TRUE(mover->IsDead());
  EXPECT_FALSE(mover->IsMoving());
  EXPECT_TRUE(mover->GetQueuedMoves().empty());
}

TEST_F(MoverTest, ReviveStartsAFreshLifeAtTheReviveSpotWithNothingLeftOver) {
  auto doorway = std::make_shared<Doorway>();
  RevivePosition spot;
  spot.worldPosition = {5, 5, 0};
  mover->SetRevivePosition(spot);
  int exits = 0;
  mover->OnExitDoorway.Subscribe(Owner::Process(), ListenerKey("x"), [&](Doorway*) { ++exits; });
  driver->presses[10] = {Dir::RIGHT};
  RunTo(12);
  mover->DoorwayWasHit(doorway);  // dies in the very move that ran into an open doorway
  mover->Die(nullptr);
  mover->OnRevive();
  driver->presses[20] = {Dir::LEFT};  // pressed during the 2 s revive animation
  // 128 frames cover the 2 s animation and two more let the revive finish. The LEFT of frame 20
  // falls well inside it.
  RunTo(12 + 2 * 64 + 2);
  EXPECT_FALSE(mover->IsDead());
  EXPECT_FALSE(mover->IsMoving()) << "it waits for the next input";
  EXPECT_TRUE(mover->GetQueuedMoves().empty()) << "turns pressed while reviving are dropped";
  const std::uint64_t now = Time().frameCount;
  // Drops the first life's move so that index 0 is the first start after the revive.
  starts.clear();
  driver->presses[now + 1] = {Dir::UP};
  RunTo(now + 60);
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts[0].frame, now + 1) << "no phantom move first";
  EXPECT_EQ(starts[0].from, Vec2(5, 5));
  EXPECT_EQ(starts[0].to, Vec2(5, 6));
  EXPECT_EQ(starts[1].to, Vec2(5, 7)) << "no moves disabled by the old doorway";
  EXPECT_EQ(exits, 0) << "the doorway of the past life is forgotten";
}

TEST_F(MoverTest, PauseStopsTheMoveAndResumeRestartsItFromItsStartCell) {
  driver->presses[10] = {Dir::RIGHT};
  RunTo(14);
  mover->OnGamePaused();
  // Without the pause the move would have ended in frame 22, so an empty list at frame 40 shows
  // that it really stopped.
  RunTo(40);
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_TRUE(dones.empty());
  mover->OnGameResumed();
  // The wait is 28.8 frames, so frame 70 is just after the restart and too early for the move to
  // finish.
  RunTo(40 + 30);  // 0.45 s wait
  EXPECT_TRUE(mover->IsMoving());
  EXPECT_EQ(starts.size(), 1u) << "the interrupted move restarts without a new start";
  RunTo(120);
  ASSERT_FALSE(dones.empty());
  EXPECT_EQ(dones[0].from, Vec2(0, 0));
  EXPECT_EQ(dones[0].to, Vec2(1, 0));
}

TEST_F(MoverTest, ResumeNeverStartsASnakeThatWasNotMovingUnlessAskedMeanwhile) {
  struct Case {
    const char* name;
    bool inputDuringPause;
    bool pauseAgain;
    bool expectMoving;
  };
  const Case cases[] = {
      {"waiting for the first input", false, false, false},
      {"a key pressed under the pause screen waits for the resume", true, false, true},
      {"paused again during the resume wait", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    mover->OnGamePaused();
    if (c.inputDuringPause) {
      // Build leaves the engine at frame 1, so this press lies ahead and lands while the game is
      // paused.
      driver->presses[5] = {Dir::RIGHT};
      RunTo(6);
      EXPECT_FALSE(mover->IsMoving()) << "nothing moves under the pause screen";
    }
    mover->OnGameResumed();
    if (c.pauseAgain) {
      // Five frames is well within the 28.8-frame wait, so the second pause has to cancel a resume
      // that is still pending.
      RunTo(Time().frameCount + 5);
      mover->OnGamePaused();
    }
    // Sixty frames is about twice the wait, so a start that was not cancelled would show by now.
    RunTo(Time().frameCount + 60);
    EXPECT_EQ(mover->IsMoving(), c.expectMoving);
  }
}

}  // namespace
