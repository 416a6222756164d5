#include <functional>
#include <string>
#include <vector>

#include "ModsFixture.hpp"
#include "mods/LevelMod.hpp"
#include "mods/LevelModData.hpp"
#include "mods/LevelModEnabler.hpp"
#include "mods/LevelModManager.hpp"
#include "mods/ModHideLevel.hpp"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/CameraShake.hpp"
#include "presentation/Clouds.hpp"
#include "presentation/ColorGrading.hpp"
#include "presentation/WorldEffects.hpp"
#include "snake/LevelElement.hpp"
#include "snake/SnakeStats.hpp"
#include "world/KeyCollection.hpp"
#include "world/LevelRandomizer.hpp"

namespace mods_test {
namespace {

// The game scene with the start room made cursable and a second, plain room to leave into. The
// manager's listeners are called as the level manager and the run would call them.
using Direction = GenericControlScheme::Direction;

class CursesTest : public ModsFixture {
 protected:
  void SetUp() override {
    LoadGame();
    curses = LevelModManager::script();
    ASSERT_NE(curses, nullptr);
    cursed = &StartRoom()->object().AddComponent<LevelModEnabler>();
    plat::ObjectRef other = plat::CreateObject("OtherRoom");
    elsewhere = &other->AddComponent<LevelSegment>();
    Frames(1);
  }

  static LevelModData* Curse(const std::string& name) { return plat::Assets::Load<LevelModData>("curses/" + name); }
  // Forces `name` onto the next room decided and enters the cursed room.
  void EnterCursed(const std::string& name) {
    curses->_testMod = Curse(name);
    ASSERT_NE(curses->_testMod, nullptr) << name;
    curses->OnSwitchedLevel(StartRoom());
    curses->_testMod = nullptr;
  }
  float SpeedModifier() const { return mover->GetSnakeStats()->GetSpeedModifier(); }

  LevelModManager* curses = nullptr;
  LevelModEnabler* cursed = nullptr;
  LevelSegment* elsewhere = nullptr;
};

TEST_F(CursesTest, TheDrawCursesOnlyOnceEnoughRoomsWereAddedAndWithinTheChance) {
  const int added = LevelManager::script()->GetLevelRandimizer()->GetNumberOfAddedSegments();
  struct Case {
    const char* what;
    int introductionLevel;  // relative to the rooms added so far
    float draw, chanceChange;
    bool test, cursedExpected;
  } cases[] = {
      {"fewer rooms than the introduction level", 1, 0.0f, 0, false, false},
      {"fewer rooms, but a test curse", 1, 0.99f, 0, true, true},
      {"a draw of exactly the chance", 0, 0.2f, 0, false, true},
      {"a draw just above the chance", 0, 0.2001f, 0, false, false},
      {"the chance after one curse-chance power-up", 0, 0.16f, -0.2f, false, true},
      {"just above that chance", 0, 0.1601f, -0.2f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    curses->_modIntroductionLevel = added + c.introductionLevel;
    curses->ModifyChance(c.chanceChange);
    curses->_testMod = c.test ? Curse("ModRipple") : nullptr;
    LevelModData* got = curses->AskForLevelMod(*cursed, c.draw);
    EXPECT_EQ(got != nullptr, c.cursedExpected);
    curses->ModifyChance(-c.chanceChange);
  }
  curses->_testMod = nullptr;
  curses->_modIntroductionLevel = added;
  curses->avaliableMods.clear();
  EXPECT_EQ(curses->AskForLevelMod(*cursed, 0.0f), nullptr) << "an empty list has nothing to draw";
}

TEST_F(CursesTest, TheFirstRoomsOfAGameAreNeverCursed) {
  // In a fresh game the randomizer has added fewer than three rooms when the snake stands in the start
  // room; a room asked now is never cursed, whatever the draw.
  curses->_modIntroductionLevel = LevelManager::script()->GetLevelRandimizer()->GetNumberOfAddedSegments() + 1;
  for (float draw : {0.0f, 0.1f, 0.2f}) EXPECT_EQ(curses->AskForLevelMod(*cursed, draw), nullptr) << draw;
}

// Every order of the run's events leaves the speed modifier at its value before the curse plus the
// curse's factor exactly while the curse is applied, and never applies or removes it twice.
TEST_F(CursesTest, ApplyAndRemoveNeverDriftWhateverOrderTheRunsEventsComeIn) {
  enum Op { kEnter, kLeave, kPause, kResume, kDie, kRevive, kClear };
  const std::vector<std::vector<Op>> orders = {
      {kEnter, kPause, kResume, kLeave},         {kEnter, kPause, kPause, kResume, kResume},
      {kEnter, kPause, kLeave, kEnter, kResume}, {kEnter, kDie, kRevive, kRevive},
      {kEnter, kDie, kPause, kResume, kRevive},  {kEnter, kLeave, kResume, kRevive, kEnter},
      {kEnter, kPause, kClear, kResume, kEnter}, {kEnter, kClear, kClear, kPause, kResume, kLeave, kEnter},
  };
  const float before = SpeedModifier();
  for (std::size_t i = 0; i < orders.size(); ++i) {
    SCOPED_TRACE("order " + std::to_string(i));
    // A fresh cursed room each time.
    plat::Engine::Current().Destroy(cursed);
    cursed = &StartRoom()->object().AddComponent<LevelModEnabler>();
    Frames(1);
    curses->OnSwitchedLevel(elsewhere);
    curses->_testMod = Curse("ModModifySpeed");
    bool inRoom = false, running = true, cleared = false;
    for (Op op : orders[i]) {
      switch (op) {
        case kEnter:
          curses->OnSwitchedLevel(StartRoom());
          inRoom = true;
          break;
        case kLeave:
          curses->OnSwitchedLevel(elsewhere);
          inRoom = false;
          break;
        case kPause:
          curses->OnGamePaused();
          running = false;
          break;
        case kDie:
          curses->OnGameEnded();
          running = false;
          break;
        case kResume:
          curses->OnGameResumed();
          running = true;
          break;
        case kRevive:
          curses->OnRevive();
          running = true;
          break;
        case kClear:
          StartRoom()->GetKeyCollection().OnAllKeysCollected.Raise();
          cleared = true;
          break;
      }
      // Entering always applies (the room switch is the game going on); only the room's own curse.
      if (op == kEnter) running = true;
      const bool expectApplied = inRoom && running && !cleared;
      EXPECT_EQ(cursed->IsApplied(), expectApplied) << "after step " << op;
      EXPECT_NEAR(SpeedModifier(), before + (expectApplied ? 0.5f : 0.0f), 1e-5f) << "after step " << op;
    }
    curses->_testMod = nullptr;
    curses->OnSwitchedLevel(elsewhere);
    EXPECT_NEAR(SpeedModifier(), before, 1e-5f);
  }
}

TEST_F(CursesTest, ClearingTheRoomEndsTheCurseAtOnceAndForGood) {
  EnterCursed("ModModifySpeed");
  WorldEffects* effects = WorldEffects::script();
  ASSERT_NE(effects, nullptr);
  Frames(70);
  ASSERT_TRUE(effects->_colorGrading->IsOn());
  ASSERT_TRUE(effects->GetClouds()->IsShown());
  const float cursedSpeed = SpeedModifier();

  StartRoom()->GetKeyCollection().OnAllKeysCollected.Raise();
  EXPECT_TRUE(cursed->WasCleared());
  EXPECT_FALSE(cursed->IsApplied());
  EXPECT_EQ(curses->GetActiveModEnabler(), nullptr);
  EXPECT_NEAR(SpeedModifier(), cursedSpeed - 0.5f, 1e-5f) << "the rule ends at once";
  EXPECT_FALSE(effects->GetClouds()->IsShown());
  Frames(70);
  EXPECT_FALSE(effects->_colorGrading->IsOn()) << "the tint fades out and switches off";

  curses->OnSwitchedLevel(elsewhere);
  curses->OnSwitchedLevel(StartRoom());
  EXPECT_FALSE(cursed->IsApplied()) << "a cleared room is never cursed again";
  EXPECT_NEAR(SpeedModifier(), cursedSpeed - 0.5f, 1e-5f);
}

TEST_F(CursesTest, LeavingAndComingBackAppliesTheCurseAgainWithItsSkippedMoves) {
  EnterCursed("ModHideKeys");
  mover->ResetMoveSkips();
  curses->OnSwitchedLevel(elsewhere);
  EXPECT_FALSE(cursed->IsApplied());
  curses->OnSwitchedLevel(StartRoom());
  EXPECT_TRUE(cursed->IsApplied());
  EXPECT_EQ(mover->MovesToSkip(), LevelMod::kApplyMoveSkips);
}

TEST_F(CursesTest, PausingDuringReversedControlsRestoresThemAndResumingReversesThemAgain) {
  Steer(Direction::UP);
  ASSERT_TRUE(RunUntil([&] { return State() == UIState::IN_GAME; }, 300)) << "the run starts";
  const float before = SpeedModifier();
  EnterCursed("ModReverseControl");
  ASSERT_TRUE(mover->AreControlsReversed());
  run->PauseGame();
  ASSERT_EQ(State(), UIState::PAUSED);
  Frames(2);
  EXPECT_FALSE(mover->AreControlsReversed());
  EXPECT_NEAR(SpeedModifier(), before, 1e-5f);
  mover->ResetMoveSkips();
  run->ResumeGame();
  ASSERT_TRUE(RunUntil([&] { return cursed->IsApplied(); }, 600)) << "the resume applies the curse again";
  EXPECT_TRUE(mover->AreControlsReversed());
  EXPECT_GE(mover->MovesToSkip(), LevelMod::kApplyMoveSkips);
}

// The death itself is the fixture's run into the start room's wall; the curse is put on and taken off
// as that death would (a curse's skipped moves would steer the snake elsewhere), then the real
// revive brings it back after the mover's own revive.
TEST_F(CursesTest, TheReviveBringsTheCurseBackOnceWithItsSkippedMoves) {
  const float before = SpeedModifier();
  DieOnTheWall();
  EnterCursed("ModModifySpeed");
  curses->OnGameEnded();
  EXPECT_FALSE(cursed->IsApplied());
  EXPECT_NEAR(SpeedModifier(), before, 1e-5f);
  run->Revive();
  EXPECT_TRUE(cursed->IsApplied());
  EXPECT_NEAR(SpeedModifier(), before + 0.5f, 1e-5f) << "applied once, not once per revive";
  EXPECT_EQ(mover->MovesToSkip(), LevelMod::kApplyMoveSkips) << "the mover's revive does not eat the skips";
}

TEST_F(CursesTest, EachCurseHoldsItsRuleOrEffectWhileAppliedAndLetsGoWhenRemoved) {
  WorldEffects* effects = WorldEffects::script();
  ASSERT_NE(effects, nullptr);
  plat::Camera* camera = effects->_camera.get();
  ASSERT_NE(camera, nullptr);
  const struct {
    const char* curse;
    std::function<bool()> holds;
  } cases[] = {
      {"ModReverseControl", [&] { return mover->AreControlsReversed(); }},
      {"ModEarthShake", [&] { return camera->object().GetComponent<CameraShake>() != nullptr; }},
      {"ModRipple", [&] { return effects->Ripple(); }},
      {"ModScaryHouse", [&] { return effects->GreyScale(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.curse);
    plat::Engine::Current().Destroy(cursed);
    cursed = &StartRoom()->object().AddComponent<LevelModEnabler>();
    Frames(1);
    EnterCursed(c.curse);
    Seconds(1.0);
    EXPECT_TRUE(c.holds());
    curses->OnSwitchedLevel(elsewhere);
    Seconds(1.0);  // a shake comes to rest before it goes
    EXPECT_FALSE(c.holds());
  }
}

// How many of the room's element pictures are see-through.
int Hidden(const LevelSegment& room) {
  int hidden = 0;
  for (LevelElement* element : room.GetAllElements())
    for (plat::SpriteRenderer* r : element->object().GetComponentsInChildren<plat::SpriteRenderer>())
      hidden += r->color().a < 0.01f ? 1 : 0;
  return hidden;
}

TEST_F(CursesTest, DarknessRemovedWithinHalfASecondLeavesTheRoomVisible) {
  const int before = Hidden(*StartRoom());
  EnterCursed("ModHideLevel");
  Seconds(0.3);
  curses->OnSwitchedLevel(elsewhere);
  Seconds(1.0);
  EXPECT_EQ(Hidden(*StartRoom()), before);

  // Staying on, it hides the room; removing it then brings the room back.
  curses->OnSwitchedLevel(StartRoom());
  Seconds(1.0);
  EXPECT_GT(Hidden(*StartRoom()), before + 10);
  curses->OnSwitchedLevel(elsewhere);
  Seconds(1.0);
  EXPECT_EQ(Hidden(*StartRoom()), before);
}

}  // namespace
}  // namespace mods_test
