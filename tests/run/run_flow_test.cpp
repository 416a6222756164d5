// A run in the real game scene: the first move starts it, a wall ends it on the continue screen,
// "No thanks" brings the end screen and its restart reloads the scene with the best score kept; a
// pause during a move and the resume; a revive from the continue screen; the new-best end screen.
// Double clicks on screens that are already hiding never run a transition twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.hpp"
#include "economy/Currency.hpp"
#include "economy/PeakStat.hpp"
#include "economy/Stat.hpp"
#include "platform/prefs/PlayerPrefs.h"
#include "run/DealOrTip.hpp"
#include "run/DealsTipsSection.hpp"
#include "run/EndGameScreen.hpp"
#include "run/PauseGameScreen.hpp"
#include "run/TopContextButton.hpp"
#include "run/TopUI.hpp"
#include "ui/OverlayManager.hpp"
#include "ui/SettingsOverlay.hpp"
#include "ui/UIAnimationController.hpp"
#include "ui/UIShowHideAnimation.hpp"
#include "world/Ledge.hpp"

using namespace run_test;
using Direction = GenericControlScheme::Direction;

namespace {

// Adds a log of the run's events to the game scene fixture. A test loads the scene, calls Record
// from the point it cares about, and compares the log as a whole, so a missing, extra or misplaced
// event fails. Clearing the log between steps limits each comparison to one action.
class RunFlowTest : public GameSceneFixture {
 protected:
  // The run's events in order, each with the interface state it was raised in.
  void Record() {
    // Builds the listener for one event. The state is read when the event is raised, not when the
    // listener is made, so "OnGameEnded@IN_GAME" followed by "state CONTINUE" shows that the event
    // came before the change of state.
    auto note = [this](const char* name) {
      return [this, name] { events.push_back(std::string(name) + "@" + UIStateNames(states->GetCurrentState())); };
    };
    // These listeners hang on objects of the loaded scene, so Record may be called only after
    // LoadGame.
    run->OnGameStarted.Subscribe(plat::Owner(token), plat::ListenerKey("started"), note("OnGameStarted"));
    run->OnGameEnded.Subscribe(plat::Owner(token), plat::ListenerKey("ended"), note("OnGameEnded"));
    run->OnGamePaused.Subscribe(plat::Owner(token), plat::ListenerKey("paused"), note("OnGamePaused"));
    run->OnGameResumed.Subscribe(plat::Owner(token), plat::ListenerKey("resumed"), note("OnGameResumed"));
    run->OnRevive.Subscribe(plat::Owner(token), plat::ListenerKey("revive"), note("OnRevive"));
    states->OnShowContinueScreen.Subscribe(plat::Owner(token), plat::ListenerKey("continue"),
                                           note("OnShowContinueScreen"));
    states->OnShowEndScreen.Subscribe(plat::Owner(token), plat::ListenerKey("end"), note("OnShowEndScreen"));
    states->OnRestartGame.Subscribe(plat::Owner(token), plat::ListenerKey("restart"), note("OnRestartGame"));
    states->OnReadyToRestart.Subscribe(plat::Owner(token), plat::ListenerKey("ready"), note("OnReadyToRestart"));
    states->OnStateChange.Subscribe(plat::Owner(token), plat::ListenerKey("state"),
                                    [this](UIState s) { events.push_back("state " + UIStateNames(s)); });
    // Subscribed on the engine and not on an object of the scene, so that a reload, which replaces
    // the scene, still reaches the log.
    engine->OnSceneLoaded().Subscribe(
        plat::Owner(token), plat::ListenerKey("load"),
        [this](plat::SceneInfo s, plat::LoadMode) { events.push_back("load " + s.name); });
  }
  // Counts exact matches, state suffix included: an event raised in another state than the one
  // named is not counted.
  int CountOf(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  // The stats are loaded as assets instead of being looked up in the scene, which lets the same
  // helpers be used before and after a reload.
  PeakStat* Score() const { return plat::Assets::Load<PeakStat>(content::kScoreAsset); }
  Stat* StatAt(const char* asset) const { return plat::Assets::Load<Stat>(asset); }
  // Looked up on each call, so the button of the present scene is found after a restart too.
  TopContextButton* Context() const { return Find<TopContextButton>(); }

  std::vector<std::string> events;
  // Owner of each subscription made in Record. Members are destroyed in reverse order, so it goes
  // before the log that the listeners write to.
  plat::LifetimeToken token;
};

// Follows one whole cycle: title, run, death, continue screen, end screen, reload, next run. No
// best score is stored at the start, so the 3 points from Grow make a new best and the restart
// takes the longer way through the celebration.
TEST_F(RunFlowTest, FirstMoveStartsTheRunAWallEndsItAndTheRestartReloadsKeepingTheBest) {
  LoadGame();
  Record();
  EXPECT_EQ(History(), std::vector<std::string>{"TITLE"});
  EXPECT_EQ(Context()->Mode(), TopContextButton::ButtonMode::SETTINGS);

  Steer(Direction::UP);
  // The steering takes effect in the frame that follows, so one frame is enough for the start.
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"state IN_GAME", "OnGameStarted@IN_GAME"}))
      << "the state is in game before the run's start is raised";
  EXPECT_EQ(StatAt(content::kGamesPlayedAsset)->Amount(), 1);
  EXPECT_EQ(Context()->Mode(), TopContextButton::ButtonMode::PAUSE);
  mover->Grow(3);  // what a grow pickup would give
  events.clear();
  // Counts the ledges whose particles play. A ledge need not have a particle system, hence the
  // check before asking it.
  auto sparkling = [] {
    int n = 0;
    for (Ledge* ledge : plat::FindAll<Ledge>())
      if (ledge->particleSystem && ledge->particleSystem->isPlaying()) ++n;
    return n;
  };
  EXPECT_GT(sparkling(), 0) << "the start room's open doors sparkle";

  DieOnTheWall();
  EXPECT_EQ(sparkling(), 0) << "the end of the run stops them";
  // The end of the run is raised while the state is still in game; the state changes next, and the
  // continue screen is announced last.
  EXPECT_EQ(events,
            (std::vector<std::string>{"OnGameEnded@IN_GAME", "state CONTINUE", "OnShowContinueScreen@CONTINUE"}));
  EXPECT_EQ(StatAt(content::kDeathsAsset)->Amount(), 1);
  // The count of games goes up at the start of a run, so the death leaves it at 1.
  EXPECT_EQ(StatAt(content::kGamesPlayedAsset)->Amount(), 1);
  EXPECT_EQ(Context()->Mode(), TopContextButton::ButtonMode::SETTINGS);
  EndGameScreen* screen = Find<EndGameScreen>();
  ASSERT_NE(screen, nullptr) << "the end-of-run screen is made at the end of the death's frame";
  // Time for the continue screen's show animation to finish before it is checked and clicked.
  Seconds(0.5);
  EXPECT_TRUE(screen->continueScreenAnimationController->IsShown());
  EXPECT_FALSE(screen->endScreenAnimationController->IsShown());

  // Twice in one frame and once more while the continue screen hides: one decline.
  events.clear();
  ui->QueueClick("ButtonCloseContinue");
  Click("ButtonCloseContinue");
  Click("ButtonCloseContinue");
  EXPECT_EQ(events, (std::vector<std::string>{"state END_GAME", "OnShowEndScreen@END_GAME"}));
  Seconds(0.6);
  EXPECT_TRUE(screen->endScreenAnimationController->IsShown());

  // The run set a new best: the celebration stops, and 2.8 s later the screen hides and the scene reloads.
  events.clear();
  ui->QueueClick("ButtonRestart");
  Click("ButtonRestart");
  Click("ButtonRestart");
  // Stops just short of the 2.8 s, so an empty log proves that the restart waits. The 0.6 s that
  // follow cover the end of the wait, the hiding of the screen and the reload.
  Seconds(2.7);
  EXPECT_TRUE(events.empty());
  Seconds(0.6);
  EXPECT_EQ(events, (std::vector<std::string>{"OnRestartGame@END_GAME", "OnReadyToRestart@END_GAME", "load game"}))
      << "one restart, not one per click";
  // Gives a second reload, left over from the extra clicks, the chance to show itself.
  Frames(3);
  EXPECT_EQ(CountOf("load game"), 1);

  // The fixture still refers to objects of the old scene; they have to be fetched again before the
  // new one is examined or steered.
  Refresh();
  EXPECT_EQ(History(), std::vector<std::string>{"TITLE"}) << "the new scene starts on the title";
  EXPECT_EQ(Score()->GetPeak(), 3) << "the best score is kept";
  // The best score is also in the stored preferences, not only in the asset in memory.
  EXPECT_EQ(plat::PlayerPrefs::GetInt("p_s_score"), 3);
  EXPECT_EQ(StatAt(content::kDeathsAsset)->Amount(), 1);
  EXPECT_EQ(Find<EndGameScreen>(), nullptr);

  // The next run counts as another game and starts from a score of 0.
  Steer(Direction::UP);
  Frames(1);
  EXPECT_EQ(State(), UIState::IN_GAME);
  EXPECT_EQ(StatAt(content::kGamesPlayedAsset)->Amount(), 2);
  EXPECT_EQ(Score()->Amount(), 0);
}

// The pause is placed inside a move on purpose. A resume must neither continue from where the head
// stopped nor raise the start of a new move.
TEST_F(RunFlowTest, APauseDuringAMoveResumesThatMoveFromItsStartCell) {
  LoadGame();
  Record();
  Steer(Direction::UP);
  Counter moveStarts;
  moveStarts.Listen(mover->OnNewMoveStarted);
  // Waits until the move is more than 0.4 done, so that the place where the head stops is clearly
  // apart from the start cell. The number is the limit after which the wait fails.
  ASSERT_TRUE(
      RunUntil([&] { return mover->GetState() == SnakeMover::State::Move && mover->GetMoveRatio() > 0.4f; }, 120));
  const plat::Vec2 from = mover->GetOldGridPos(), to = mover->GetNewGridPos();
  // The interrupted move has already been counted; only a rise above this number means that
  // another move began.
  const int startsBefore = moveStarts.count;
  events.clear();

  Click("ButtonTopContext");
  EXPECT_EQ(events, (std::vector<std::string>{"OnGamePaused@IN_GAME", "state PAUSED"})) << "paused after its event";
  EXPECT_EQ(Context()->Mode(), TopContextButton::ButtonMode::SETTINGS);
  // The argument is a set of states and matches if the present one is in it. It holds here while
  // paused and again below while in game.
  EXPECT_TRUE(states->CurrentStateMatches(UIState::IN_GAME | UIState::PAUSED));
  // Tests first that the hook is set and then what it answers, since calling an empty function
  // would throw.
  EXPECT_TRUE(ArrowsControlsDesktop::inputBlocked && ArrowsControlsDesktop::inputBlocked())
      << "arrow keys do not steer a paused run";
  Frames(1);
  ASSERT_NE(Find<PauseGameScreen>(), nullptr) << "the pause screen is made at the end of the pause's frame";
  const plat::Vec3 stopped = mover->transform().position();
  Seconds(1);
  // Compared exactly: even the smallest drift during the second of pause fails.
  EXPECT_EQ(mover->transform().position(), stopped) << "the head stands still while paused";

  events.clear();
  ui->QueueClick("ButtonResume");
  Click("ButtonResume");
  Click("ButtonResume");
  // The mirror image of the pause: the resume is raised while the state is still paused, and the
  // state changes after it.
  EXPECT_EQ(events, (std::vector<std::string>{"OnGameResumed@PAUSED", "state IN_GAME"})) << "one resume";
  EXPECT_EQ(History(), (std::vector<std::string>{"TITLE", "IN_GAME", "PAUSED", "IN_GAME"}));
  EXPECT_TRUE(states->CurrentStateMatches(UIState::IN_GAME | UIState::PAUSED));
  EXPECT_EQ(Context()->Mode(), TopContextButton::ButtonMode::PAUSE);

  // After the resume wait the interrupted move starts over from its start cell, towards the same cell.
  ASSERT_TRUE(RunUntil([&] { return mover->transform().position() != stopped; }, 120));
  const plat::Vec3 restarted = mover->transform().position();
  EXPECT_LT((restarted.xy() - from).Length(), 0.25f) << "back near the start cell, not where it stopped";
  EXPECT_EQ(mover->GetOldGridPos(), from);
  EXPECT_EQ(mover->GetNewGridPos(), to);
  EXPECT_EQ(moveStarts.count, startsBefore) << "the same move, not a new one";
  // Lets the resumed move run to its end. The next start proves that it finished, and its start
  // cell that it finished in the right place.
  ASSERT_TRUE(RunUntil([&] { return moveStarts.count > startsBefore; }, 120));
  EXPECT_EQ(mover->GetOldGridPos(), to) << "the next move starts where the resumed one ended";
  EXPECT_EQ(Find<PauseGameScreen>(), nullptr) << "the pause screen went once hidden";
  EXPECT_EQ(CountOf("OnGameResumed@PAUSED"), 1);
}

TEST_F(RunFlowTest, AReviveFromTheContinueScreenReturnsToTheRunOnce) {
  LoadGame();
  DieOnTheWall();
  // Recording begins after the death, so the log holds only what the revive causes.
  Record();
  Seconds(0.5);
  run->Revive();
  run->Revive();  // a second paid click
  // The first call changes the state to in game at once, so the second finds nothing to revive and
  // adds no event.
  EXPECT_EQ(events, (std::vector<std::string>{"OnRevive@CONTINUE", "state IN_GAME"}));
  EXPECT_EQ(Context()->Mode(), TopContextButton::ButtonMode::PAUSE);
  // The continue screen is still on its way out: a late "No thanks" must not end the live run.
  Click("ButtonCloseContinue");
  EXPECT_EQ(State(), UIState::IN_GAME);
  EXPECT_EQ(CountOf("OnShowEndScreen@END_GAME"), 0);
  Seconds(0.6);
  EXPECT_EQ(Find<EndGameScreen>(), nullptr) << "the end-of-run screen removed itself after hiding";

  // The revived snake plays on and can die again: a fresh continue screen.
  ASSERT_TRUE(RunUntil([&] { return !mover->IsDead(); }, 300)) << "the revive routine ends";
  events.clear();
  Steer(Direction::LEFT);
  ASSERT_TRUE(RunUntil([&] { return mover->IsDead(); }, 600));
  Frames(2);
  EXPECT_EQ(events.front(), "OnGameEnded@IN_GAME");
  EXPECT_EQ(State(), UIState::CONTINUE);
  // Exactly one: the screen of the first death removed itself, and the second death made a new
  // one.
  EXPECT_EQ(plat::FindAll<EndGameScreen>().size(), 1u);
  EXPECT_EQ(StatAt(content::kDeathsAsset)->Amount(), 2);
}

// The end screen depends on whether the run beat the best score.
struct BestCase {
  const char* name;
  // Zero means that nothing is stored before the scene loads, as for a player without a best
  // score.
  int storedBest;
  bool newBest;
};

class EndScreenTest : public RunFlowTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(EndScreenTest, CelebratesANewBestAndOtherwiseShowsATip) {
  const BestCase& c = GetParam();
  // Written before the scene is loaded, so that the run starts with this best score in place.
  if (c.storedBest) plat::PlayerPrefs::SetInt("p_s_score", c.storedBest);
  LoadGame();
  Steer(Direction::UP);
  Frames(1);
  // Makes the score 3, which beats an empty best but not the stored 100. The two cases differ in
  // nothing else.
  mover->Grow(3);
  DieOnTheWall();
  Record();
  EndGameScreen* screen = Find<EndGameScreen>();
  ASSERT_NE(screen, nullptr);
  Seconds(0.5);
  EXPECT_TRUE(screen->yourScore->IsShown());
  // Both expectations come from one flag: the best, the tip and the top bar's settings and gems
  // are shown together or not at all.
  EXPECT_EQ(screen->yourBest->IsShown(), !c.newBest) << "the continue screen shows the best unless it was beaten";

  Click("ButtonCloseContinue");
  Seconds(0.6);
  EXPECT_EQ(screen->yourBest->IsShown(), !c.newBest) << "a beaten best makes way for the celebration";
  EXPECT_EQ(screen->dealsAndTipsSection->IsShown(), !c.newBest) << "a tip only without a new best";
  EXPECT_EQ(TopUI::script()->settingsAnimation->IsShown(), !c.newBest) << "a new best clears the top";
  EXPECT_EQ(TopUI::script()->gemsAnimation->IsShown(), !c.newBest);

  events.clear();
  Click("ButtonRestart");
  // Without a new best the screen just hides; after one, the celebration stops first, for 2.8 s.
  Seconds(c.newBest ? 2.7 : 0.6);
  EXPECT_EQ(CountOf("OnReadyToRestart@END_GAME"), c.newBest ? 0 : 1);
  Seconds(c.newBest ? 0.7 : 0);
  EXPECT_EQ(CountOf("OnReadyToRestart@END_GAME"), 1);
  Frames(2);
  EXPECT_EQ(CountOf("load game"), 1);
  // Either the new 3 has replaced the empty best, or the stored 100 has outlasted a run of 3.
  EXPECT_EQ(Score()->GetPeak(), c.newBest ? 3 : c.storedBest);
}

INSTANTIATE_TEST_SUITE_P(Runs, EndScreenTest,
                         ::testing::Values(BestCase{"NoNewBest", 100, false}, BestCase{"NewBest", 0, true}),
                         [](const ::testing::TestParamInfo<BestCase>& i) { return std::string(i.param.name); });

// Exactly one of the shipped tips fits any amount of gems.
struct TipCase {
  int gems;
  const char* tip;
};

class TipTest : public RunFlowTest, public ::testing::WithParamInterface<TipCase> {};

// The amount is stored before the scene loads, because the tip is chosen when the end-of-run
// screen is made. The assert on the amount makes sure that the stored value arrived.
TEST_P(TipTest, TheEndScreenTipFollowsTheGems) {
  const TipCase& c = GetParam();
  plat::PlayerPrefs::SetInt("co_gems", c.gems);
  LoadGame();
  ASSERT_EQ(plat::Assets::Load<Currency>(content::kGemsAsset)->Amount(), c.gems);
  DieOnTheWall();
  const EndGameScreen* screen = Find<EndGameScreen>();
  ASSERT_NE(screen, nullptr);
  // The section waits hidden (inactive) on the continue screen; it chose its tip when it was made.
  const DealsTipsSection* section = screen->dealsAndTipsSection->object().GetComponent<DealsTipsSection>();
  ASSERT_NE(section, nullptr);
  ASSERT_NE(section->Shown(), nullptr);
  EXPECT_EQ(section->Shown()->GetId(), c.tip);
  EXPECT_NE(section->Content(), nullptr) << "the tip's content sits in its container";
  EXPECT_FALSE(section->Shown()->IsCollected()) << "showing a tip does not collect it";
}

// The pair 9 and 10 marks the border: the exchange tip begins at 10 gems. 0 and 500 stand for the
// far ends, where still one tip must fit. The amount names each test.
INSTANTIATE_TEST_SUITE_P(Gems, TipTest,
                         ::testing::Values(TipCase{0, "tip_collect_gems"}, TipCase{9, "tip_collect_gems"},
                                           TipCase{10, "tip_egg_exchange"}, TipCase{500, "tip_egg_exchange"}),
                         [](const ::testing::TestParamInfo<TipCase>& i) { return std::to_string(i.param.gems); });

TEST_F(RunFlowTest, EscapePausesALiveRunAndGoesOnButNotBehindAnOverlay) {
  LoadGame();
  // Holds the key for a single frame. Without the reset each later frame would see another press
  // and switch between pause and resume; the second frame lets the effects settle with the key up.
  const auto escape = [&] {
    engine->MutableInput().keyDown[static_cast<std::size_t>(plat::Key::Escape)] = true;
    Frames(1);
    engine->MutableInput().keyDown[static_cast<std::size_t>(plat::Key::Escape)] = false;
    Frames(1);
  };
  escape();
  EXPECT_EQ(State(), UIState::TITLE) << "nothing to pause before the first move";
  Steer(Direction::UP);
  Frames(5);
  ASSERT_EQ(State(), UIState::IN_GAME);
  escape();
  EXPECT_EQ(State(), UIState::PAUSED);
  ASSERT_NE(Find<PauseGameScreen>(), nullptr);

  // Paused, the top button opens the settings; Escape then leaves the run paused behind them.
  Click("ButtonTopContext");
  Frames(1);
  ASSERT_TRUE(OverlayManager::script()->HasVisibleOverlayOfType<SettingsOverlay>());
  escape();
  EXPECT_EQ(State(), UIState::PAUSED);
  Click("ButtonClose");
  // The overlay takes time to hide and blocks Escape as long as it is visible, so the next press
  // has to wait for it to go.
  ASSERT_TRUE(RunUntil([&] { return !OverlayManager::script()->HasVisibleOverlay(); }, 120));
  escape();
  EXPECT_EQ(State(), UIState::IN_GAME);
  EXPECT_EQ(History(), (std::vector<std::string>{"TITLE", "IN_GAME", "PAUSED", "IN_GAME"}));
}

TEST_F(RunFlowTest, LosingTheWindowPausesOnlyALiveRunAndTheSnakeWaitsUntilResumed) {
  // Delivers the window changes, and the Escape if asked for, within one frame, then clears both
  // so that the next frame does not see them again.
  const auto change = [&](std::vector<plat::WindowChange> changes, bool escape = false) {
    engine->MutableInput().windowChanges = std::move(changes);
    engine->MutableInput().keyDown[static_cast<std::size_t>(plat::Key::Escape)] = escape;
    Frames(1);
    engine->MutableInput().windowChanges.clear();
    engine->MutableInput().keyDown[static_cast<std::size_t>(plat::Key::Escape)] = false;
    Frames(1);
  };
  LoadGame();
  change({plat::WindowChange::FocusLost, plat::WindowChange::Minimized});
  EXPECT_EQ(State(), UIState::TITLE) << "nothing to pause before the first move";

  const struct {
    const char* what;
    std::vector<plat::WindowChange> changes;
    bool escape;  // pressed in the same frame
    UIState after;
  } cases[] = {
      {"coming back changes nothing",
       {plat::WindowChange::FocusGained, plat::WindowChange::Restored},
       false,
       UIState::IN_GAME},
      {"focus lost", {plat::WindowChange::FocusLost}, false, UIState::PAUSED},
      {"minimised", {plat::WindowChange::Minimized}, false, UIState::PAUSED},
      {"focus lost with an Escape in its frame", {plat::WindowChange::FocusLost}, true, UIState::PAUSED},
  };
  Steer(Direction::UP);
  Frames(5);
  // The cases share one run. One that ended paused is resumed first, so that each starts in a live
  // run.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (State() == UIState::PAUSED) {
      Click("ButtonResume");
      // Waits for the old pause screen to go, otherwise the check for a pause screen further down
      // could find the old one.
      ASSERT_TRUE(RunUntil([&] { return Find<PauseGameScreen>() == nullptr; }, 240));
    }
    ASSERT_EQ(State(), UIState::IN_GAME);
    change(c.changes, c.escape);
    // In the last case both a lost focus and an Escape arrive at once. If each acted in turn, the
    // second would undo the pause of the first; the run must end up paused.
    EXPECT_EQ(State(), c.after);
    // The first case leaves the run alive, so there is no pause screen or standing snake to look
    // at.
    if (c.after != UIState::PAUSED) continue;
    ASSERT_NE(Find<PauseGameScreen>(), nullptr) << "the player comes back to the pause screen";
    const plat::Vec3 stopped = mover->transform().position();
    change({plat::WindowChange::Restored, plat::WindowChange::FocusGained});
    Seconds(2);
    EXPECT_EQ(State(), UIState::PAUSED) << "coming back does not resume the run";
    EXPECT_EQ(mover->transform().position(), stopped) << "the snake does not move on unseen";
  }
}

TEST_F(RunFlowTest, TheTopButtonOpensTheSettingsOutsideARunAndKeysWaitBehindThem) {
  LoadGame();
  // Shows that the keys are free on the title, so the block found below comes from the settings
  // and not from the state.
  ASSERT_FALSE(ArrowsControlsDesktop::inputBlocked());
  ui->QueueClick("ButtonTopContext");
  Click("ButtonTopContext");  // a double click opens one overlay
  Frames(1);
  OverlayManager* overlays = OverlayManager::script();
  EXPECT_TRUE(overlays->HasVisibleOverlayOfType<SettingsOverlay>());
  EXPECT_EQ(plat::FindAll<SettingsOverlay>().size(), 1u);
  EXPECT_TRUE(ArrowsControlsDesktop::inputBlocked()) << "keys do not start a run behind the settings";
  EXPECT_EQ(State(), UIState::TITLE) << "opening the settings is not a pause";
}

// A score of 2 stays below the stored best of 7, so the two fields hold different numbers and
// cannot be mistaken for each other. The gems come from the stored preferences.
TEST_F(RunFlowTest, TheDumpHoldsTheStateScoreBestAndGems) {
  plat::PlayerPrefs::SetInt("p_s_score", 7);
  plat::PlayerPrefs::SetInt("co_gems", 12);
  LoadGame();
  Steer(Direction::UP);
  Frames(1);
  mover->Grow(2);
  const nlohmann::json dump = Dump::Collect();
  EXPECT_EQ(dump["state"], "IN_GAME");
  EXPECT_EQ(dump["stateHistory"], nlohmann::json::array({"TITLE", "IN_GAME"}));
  EXPECT_EQ(dump["score"], 2);
  EXPECT_EQ(dump["best"], 7);
  EXPECT_EQ(dump["gems"], 12);
}

}  // namespace
