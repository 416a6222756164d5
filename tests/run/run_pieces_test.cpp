// The run's pieces on their own: the state controller's history and guards, the game manager's start
// and its guards against double clicks, the state followers and slides, the top of the screen, the
// end screen's tips, and the screens' hand-over when their controllers have nothing left to hide.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "RunPiecesFixture.hpp"
#include "economy/BasicStat.hpp"
#include "economy/Currency.hpp"
#include "economy/PeakStat.hpp"
#include "economy/StepPurchaseInfo.hpp"
#include "frame/SceneLoader.hpp"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "run/AnimateOnDead.hpp"
#include "run/ButtonRestartLevel.hpp"
#include "run/ContinueScreenMoveOffset.hpp"
#include "run/DealOrTip.hpp"
#include "run/DealsAndTipsCollection.hpp"
#include "run/DealsTipsSection.hpp"
#include "run/EndGameScreen.hpp"
#include "run/EndScreenMoveOffset.hpp"
#include "run/HUDElement.hpp"
#include "run/PauseGameScreen.hpp"
#include "run/PauseScreenMoveOffset.hpp"
#include "run/SpriteFadeInAndOut.hpp"
#include "run/TopUI.hpp"
#include "ui/UIAnimationController.hpp"

using namespace plat;
using namespace run_test;

namespace {

// Holds the helpers that several tests share. The members used below without a declaration, such
// as engine, canvas, states, run and Element, come from the RunPiecesFixture base.
class RunPiecesTest : public RunPiecesFixture {
 protected:
  // Builds a T, gives it its save id before it is registered, and hands ownership to Assets. The
  // returned pointer does not own the object; the downcast is sound because the object was created
  // as a T just above.
  template <class T>
  T* Asset(const std::string& name, const std::string& saveId) {
    auto owned = std::make_unique<T>();
    owned->saveId = saveId;
    return static_cast<T*>(Assets::Register(name, std::move(owned)));
  }
  // A tip weighing `currency`: `weight` while the amount is below `below`, else 0.
  DealOrTip* Tip(const std::string& id, Currency* currency, float below, float weight) {
    // The id goes into the tip's own id, its header and its asset name, so a test that builds
    // several tips passes a different id for each.
    auto owned = std::make_unique<DealOrTip>();
    owned->_id = id;
    owned->header = "Tip/" + id;
    // This is the tip's only weighted item, so its weight has just two outcomes. With below 10 and
    // weight 2, an amount of 5 weighs 2 and an amount of 12 weighs 0.
    WeightedItem item;
    item._weightableItem = currency;
    item._aboveOrBelow = AboveOrBelow::Below;
    item._amount = below;
    item._bonusIfFulfilled = weight;
    owned->weightCalculator.weightedItems.push_back(item);
    return static_cast<DealOrTip*>(Assets::Register("tests/run/tip/" + id, std::move(owned)));
  }
  // Goes straight to a state without the manager's own transitions, so a test can begin from any
  // state, including ones a real run would reach only step by step.
  void Enter(UIState s) { states->ChangeState(s, true); }
};

// --- The state controller ----------------------------------------------------------------------------

TEST_F(RunPiecesTest, BackNeedsAStateToReturnToAndOtherwiseWarnsAndStays) {
  // A fresh controller without history, and one that only ever entered the title.
  for (int entries : {0, 1}) {
    SCOPED_TRACE(entries);
    StateController& c = engine.CreateObject("Controller")->AddComponent<StateController>();
    if (entries == 1) c.ChangeState(UIState::TITLE, true);
    // Read rather than written out, because the check is that Back changes nothing, whichever
    // state the controller starts in.
    const UIState before = c.GetCurrentState();
    int changes = 0;
    // The token is declared after the counter and is therefore destroyed before it. The listener
    // writes to the counter by reference, so it must not be able to run once the counter is gone.
    // The other tests keep the same order.
    LifetimeToken token;
    c.OnStateChange.Subscribe(Owner(token), ListenerKey("n"), [&](UIState) { ++changes; });
    // Opened only now, so that anything logged while the controller was being set up stays out of
    // the warning count.
    LogCapture log;
    c.Back();
    EXPECT_EQ(c.GetCurrentState(), before);
    EXPECT_EQ(c.StateHistory().size(), static_cast<std::size_t>(entries));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsSubstring("nothing to go back to"));
    Destroy(&c.object());
  }
}

// The expected history begins with TITLE, which the fixture has already entered. The two calls to
// Enter make it TITLE, IN_GAME, OVERLAY. Back must drop the last entry and announce IN_GAME once,
// without adding IN_GAME to the history a second time.
TEST_F(RunPiecesTest, AnOverlayStateGoesBackToTheStateItOpenedOver) {
  Enter(UIState::IN_GAME);
  Enter(UIState::OVERLAY);
  std::vector<UIState> raised;
  LifetimeToken token;
  // Subscribed after both entries, so the list holds only what Back raises.
  states->OnStateChange.Subscribe(Owner(token), ListenerKey("n"), [&](UIState s) { raised.push_back(s); });
  states->Back();
  EXPECT_EQ(states->GetCurrentState(), UIState::IN_GAME);
  EXPECT_EQ(raised, std::vector<UIState>{UIState::IN_GAME});
  EXPECT_EQ(states->StateHistory(), (std::vector<UIState>{UIState::TITLE, UIState::IN_GAME}));
}

TEST_F(RunPiecesTest, AStateMatchesASetWhenItHasNoBitOutsideIt) {
  struct Case {
    UIState state, flags;
    bool matches;
  };
  const UIState live = UIState::IN_GAME | UIState::PAUSED;
  // The rule is "subset", not "overlap". NONE has no bits and so matches any set, while IN_GAME
  // with OVERLAY fails against IN_GAME with PAUSED because of the OVERLAY bit, even though IN_GAME
  // is shared.
  for (const Case& c : {Case{UIState::NONE, UIState::IN_GAME, true}, Case{UIState::IN_GAME, live, true},
                        Case{UIState::PAUSED, live, true}, Case{UIState::CONTINUE, live, false},
                        Case{UIState::IN_GAME | UIState::OVERLAY, live, false}}) {
    EXPECT_EQ(StateController::Matches(c.state, c.flags), c.matches) << UIStateNames(c.state);
  }
}

// --- The game manager ----------------------------------------------------------------------------------

// Late clicks on screens that are hiding reach the manager in the wrong state: each transition runs only
// from the state it belongs to.
TEST_F(RunPiecesTest, RunTransitionsRunOnlyFromTheirOwnState) {
  struct Case {
    const char* call;
    UIState from;
    bool runs;
    UIState after;
  };
  // Each row gives the call, the state it is made from, whether it may run, and the state expected
  // afterwards. In the refused rows the last state equals the first, since a refused call must
  // leave the state alone.
  const std::vector<Case> cases = {
      {"PauseGame", UIState::IN_GAME, true, UIState::PAUSED},
      {"PauseGame", UIState::PAUSED, false, UIState::PAUSED},
      {"PauseGame", UIState::CONTINUE, false, UIState::CONTINUE},
      {"PauseGame", UIState::TITLE, false, UIState::TITLE},
      {"ResumeGame", UIState::PAUSED, true, UIState::IN_GAME},
      {"ResumeGame", UIState::IN_GAME, false, UIState::IN_GAME},
      {"ResumeGame", UIState::END_GAME, false, UIState::END_GAME},
      {"Revive", UIState::CONTINUE, true, UIState::IN_GAME},
      {"Revive", UIState::IN_GAME, false, UIState::IN_GAME},
      {"Revive", UIState::END_GAME, false, UIState::END_GAME},
      {"ContinueDismissed", UIState::CONTINUE, true, UIState::END_GAME},
      {"ContinueDismissed", UIState::IN_GAME, false, UIState::IN_GAME},
      {"ContinueDismissed", UIState::END_GAME, false, UIState::END_GAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " from " + UIStateNames(c.from));
    // The state is entered before the listeners are added, so events raised by the entry itself
    // are not counted as the work of the call under test.
    Enter(c.from);
    int raised = 0;
    LifetimeToken token;
    // All four events share one counter. A count of 1 therefore means that one event was raised
    // once and the other three stayed silent; a refused call must leave it at 0.
    for (Event<>* e : {&run->OnGamePaused, &run->OnGameResumed, &run->OnRevive, &states->OnShowEndScreen})
      e->Subscribe(Owner(token), ListenerKey("n"), [&] { ++raised; });
    const std::string call = c.call;
    // The name picks the call. A row for a new method needs its own line here too, because a name
    // that matches none of these calls nothing.
    if (call == "PauseGame") run->PauseGame();
    if (call == "ResumeGame") run->ResumeGame();
    if (call == "Revive") run->Revive();
    if (call == "ContinueDismissed") states->ContinueDismissed();
    EXPECT_EQ(raised, c.runs ? 1 : 0);
    EXPECT_EQ(states->GetCurrentState(), c.after);
  }
}

TEST_F(RunPiecesTest, AStartResetsTheRunOnceAndCountsTheGame) {
  PeakStat* score = Asset<PeakStat>("tests/run/Score", "run_score");
  BasicStat* games = Asset<BasicStat>("tests/run/Games", "run_games");
  BasicStat* revives = Asset<BasicStat>("tests/run/Revives", "run_revives");
  Currency* gems = Asset<Currency>("tests/run/Gems", "run_gems");
  // A price of 10 at its first step with a rate of 5. It is moved to step 3 below, so that the
  // later checks for step 0 and cost 10 can pass only if the start really resets it.
  auto price = std::make_unique<StepPurchaseInfo>();
  price->_price._id = "revive";
  price->_price._currency = gems;
  price->_price._amount = 10;
  price->_price.SetRate(5);
  auto* revivePurchase = static_cast<StepPurchaseInfo*>(Assets::Register("tests/run/Revive", std::move(price)));
  revivePurchase->_price.SetStep(3);
  run->scoreStat = score;
  run->gamesPlayedStat = games;
  run->revivesUsedStat = revives;
  run->revivePurchase = revivePurchase;
  // The stats and the ad revive count are moved off zero first; otherwise the zeros expected after
  // the start would prove nothing. The games stat is left alone, and its final 1 shows that the
  // second start was not counted.
  score->SetAmount(40);
  revives->SetAmount(2);
  run->IncrementAdRevivesUsed();

  UIState atStart = UIState::NONE;
  int starts = 0;
  LifetimeToken token;
  // The state is read inside the listener because the order matters: once StartGame has returned,
  // nobody can tell whether the state changed before or after the event was raised.
  run->OnGameStarted.Subscribe(Owner(token), ListenerKey("n"), [&] {
    atStart = states->GetCurrentState();
    ++starts;
  });
  run->StartGame();
  run->StartGame();
  EXPECT_EQ(starts, 1) << "a second start in the same scene is ignored";
  EXPECT_EQ(atStart, UIState::IN_GAME) << "the state is in game before the start is raised";
  EXPECT_EQ(score->Amount(), 0);
  EXPECT_EQ(revives->Amount(), 0);
  EXPECT_EQ(run->adRevivesUsed, 0);
  EXPECT_EQ(games->Amount(), 1);
  EXPECT_EQ(revivePurchase->_price.CurrentStep(), 0) << "the revive price starts over";
  EXPECT_EQ(revivePurchase->_price.GetCostAmount(), 10);
  EXPECT_EQ(states->StateHistory(), (std::vector<UIState>{UIState::TITLE, UIState::IN_GAME}));
}

// --- State followers and slides ------------------------------------------------------------------------

TEST_F(RunPiecesTest, AHudElementIsThereOnlyInItsStates) {
  UIShowHideAnimation& element = Element("ScoreHud");
  HUDElement& hud = element.object().AddComponent<HUDElement>();
  hud.showWhen = UIState::IN_GAME | UIState::PAUSED;
  Frames(1);
  EXPECT_FALSE(element.IsShown()) << "the title is not one of its states";
  struct Case {
    UIState state;
    bool shown;
  };
  // The rows run in sequence on one element: it appears, stays through the pause, goes, returns
  // and goes again. The return matters most, because the previous row left the object inactive
  // with the HUDElement on it, so the element must still follow the state while its own object is
  // switched off.
  for (const Case& c : {Case{UIState::IN_GAME, true}, Case{UIState::PAUSED, true}, Case{UIState::CONTINUE, false},
                        Case{UIState::IN_GAME, true}, Case{UIState::END_GAME, false}}) {
    Enter(c.state);
    Seconds(0.3);
    EXPECT_EQ(element.IsShown(), c.shown) << UIStateNames(c.state);
    EXPECT_EQ(element.object().activeSelf(), c.shown) << UIStateNames(c.state);
  }
}

TEST_F(RunPiecesTest, AStateFollowingSpriteFadesInAndOut) {
  ObjectRef o = engine.CreateObject("Hint");
  SpriteRenderer& sprite = o->AddComponent<SpriteRenderer>();
  SpriteFadeInAndOut& fade = o->AddComponent<SpriteFadeInAndOut>();
  fade.showWhen = UIState::TITLE;
  Frames(1);
  Seconds(0.25);
  EXPECT_FLOAT_EQ(sprite.color().a, 1) << "shown on the title";
  Enter(UIState::IN_GAME);
  Seconds(0.1);
  // Taken while the fade out is still running, which the next two checks confirm by requiring a
  // value strictly between 0 and 1.
  const float midway = sprite.color().a;
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  Enter(UIState::TITLE);  // back before the fade is over: it turns around from where it is
  Frames(1);
  // After one frame the alpha should be near where it turned around. Only a lower bound is
  // checked, because it is rising again; the 0.1 leaves some room for the frame in which it turns.
  EXPECT_GE(sprite.color().a, midway - 0.1f);
  Seconds(0.25);
  EXPECT_FLOAT_EQ(sprite.color().a, 1);
  Enter(UIState::CONTINUE);
  Seconds(0.25);
  EXPECT_FLOAT_EQ(sprite.color().a, 0);
}

TEST_F(RunPiecesTest, InRunInterfaceStepsAsideWhileTheRunStandsStill) {
  UIShowHideAnimation& element = Element("RunHud");
  UIAnimationController& controller = element.object().AddComponent<UIAnimationController>();
  controller.showOnStart = false;
  // The controller drives the animation on its own object, so hiding the interface goes through
  // the controller and not straight to the element.
  controller.uiAnimations = {Ref<UIShowHideAnimation>(&element)};
  element.object().AddComponent<AnimateOnDead>();
  Frames(1);
  struct Case {
    Event<>* event;
    const char* name;
    bool shown;
  };
  // The events are raised directly, without the manager's transitions, so the reaction is shown to
  // depend on the events alone. Each row expects the opposite of the one before, so a missed event
  // shows up as a wrong value.
  for (const Case& c : {Case{&run->OnGamePaused, "paused", false}, Case{&run->OnGameResumed, "resumed", true},
                        Case{&run->OnGameEnded, "ended", false}, Case{&run->OnRevive, "revive", true}}) {
    c.event->Raise();
    Seconds(0.3);
    EXPECT_EQ(controller.IsShown(), c.shown) << c.name;
  }
}

TEST_F(RunPiecesTest, SlidesMoveOnTheirOwnMomentAndAddUp) {
  ObjectRef o = engine.CreateObject("Furniture", canvas.get());
  RectTransform& rect = RectTransform::Ensure(*o);
  rect.SetAnchoredPosition({10, 20});
  PauseScreenMoveOffset& pause = o->AddComponent<PauseScreenMoveOffset>();
  pause.screenOffset = {0, -100};
  // A slide of 0.2 seconds after a delay of 0.1. It must not have moved at 0.09 and must be over
  // at 0.39, where y is 20 - 100 = -80.
  pause.SetTimingData(Timing(0.2f, 0.1f));
  ContinueScreenMoveOffset& cont = o->AddComponent<ContinueScreenMoveOffset>();
  cont.screenOffset = {0, -100};
  cont.SetTimingData(Timing(0.2f));
  EndScreenMoveOffset& end = o->AddComponent<EndScreenMoveOffset>();
  end.screenOffset = {50, 0};
  end.SetTimingData(Timing(0.4f));
  Frames(1);

  run->OnGameResumed.Raise();
  // Longer than any of the three slides with its delay, so a slide wrongly started by the resume
  // would have shown by now.
  Seconds(0.5);
  EXPECT_EQ(rect.anchoredPosition(), Vec2(10, 20)) << "no slide at other moments";

  run->OnGamePaused.Raise();
  Seconds(0.09);
  EXPECT_EQ(rect.anchoredPosition(), Vec2(10, 20)) << "the pause slide waits for its delay";
  Seconds(0.3);
  EXPECT_NEAR(rect.anchoredPosition().y, -80, 1e-3);

  // Two slides at once, each relative to where the element is: they sum up.
  states->OnShowContinueScreen.Raise();
  // A few frames let the continue slide get under way before the end slide begins, so the two
  // overlap.
  Frames(3);
  states->OnShowEndScreen.Raise();
  Seconds(0.5);
  // The end slide adds 50 to x, 10 + 50 = 60, and the continue slide takes another 100 from y, -80
  // - 100 = -180. A slide that wrote a fixed target for the whole position would lose the other's
  // share.
  EXPECT_NEAR(rect.anchoredPosition().x, 60, 1e-3);
  EXPECT_NEAR(rect.anchoredPosition().y, -180, 1e-3);

  Destroy(o.get());
  Frames(1);
  states->OnShowEndScreen.Raise();  // nothing left listening
  Frames(1);
}

// --- The top of the screen -------------------------------------------------------------------------------

TEST_F(RunPiecesTest, TheTopShowsTheBestAndPunchesTheStarWhenItRises) {
  // Stored before the stat is created, under the prefix p_s_ followed by the save id, so that the
  // stat has an earlier best of 12 to load.
  PlayerPrefs::SetInt("p_s_run_top", 12);
  PeakStat* score = Asset<PeakStat>("tests/run/TopScore", "run_top");
  ObjectRef top = engine.CreateObject("Top", canvas.get());
  top->SetActive(false);  // set up before its creation step
  ObjectRef label = engine.CreateObject("Best", top.get());
  Text& text = label->AddComponent<Text>("");
  ObjectRef starObject = engine.CreateObject("Star", top.get());
  Image& star = starObject->AddComponent<Image>();
  UIShowHideAnimation& settings = Element("Settings");
  UIShowHideAnimation& highscore = Element("Highscore");
  highscore.startHidden = true;
  TopUI& topUi = top->AddComponent<TopUI>();
  topUi.score = score;
  topUi.text = Ref<Text>(&text);
  topUi.star = Ref<Image>(&star);
  topUi.settingsAnimation = Ref<UIShowHideAnimation>(&settings);
  topUi.highscoreAnimation = Ref<UIShowHideAnimation>(&highscore);
  // Activation runs the creation step with the fields already filled in, which is why the text is
  // checked without letting a frame pass.
  top->SetActive(true);
  EXPECT_EQ(text.text(), "12") << "the best so far, at once";

  Frames(1);  // its start: the settings at once, the best score on the next frame
  EXPECT_TRUE(settings.IsShown());
  EXPECT_FALSE(highscore.IsShown());
  Seconds(0.3);
  EXPECT_TRUE(highscore.IsShown());

  score->StartNewSession();
  // 15 beats the stored best of 12, so the best itself rises and both the text and the star have
  // to react.
  score->SetAmount(15);
  EXPECT_EQ(text.text(), "15");
  Frames(4);
  EXPECT_NE(starObject->transform().localScale().x, 1.0f) << "the star punches";
  // If the second punch took the star's current, altered scale as its resting size, the star would
  // not end at exactly 1.
  score->SetAmount(16);  // a second rise during the punch
  Seconds(0.3);
  EXPECT_EQ(text.text(), "16");
  EXPECT_EQ(starObject->transform().localScale(), Vec3(1, 1, 1)) << "and comes back to its size";

  // Without its flying icons the pickup feedback is simply not there.
  topUi.ShowInGameCurrencyPickup({1, 2, 0}, nullptr, 3);
  Destroy(top.get());
  Frames(1);
  score->SetAmount(20);  // a destroyed top no longer listens
}

// --- Tips ------------------------------------------------------------------------------------------------

TEST_F(RunPiecesTest, TheHeaviestTipWinsAndTiesAreDrawnAtRandom) {
  Currency* gems = Asset<Currency>("tests/run/TipGems", "tip_gems");
  gems->SetAmount(5);
  auto owned = std::make_unique<DealsAndTipsCollection>();
  DealsAndTipsCollection& tips =
      *static_cast<DealsAndTipsCollection*>(Assets::Register("tests/run/Tips", std::move(owned)));
  // With 5 gems the weights are 2, 1, 2 and 0, since 5 is below 10 and 8 but not below 3; "few"
  // and "also_few" tie. With 2 gems they become 2, 1, 2 and 5, and "many" wins alone.
  tips.dealsAndTips = {Tip("few", gems, 10, 2), Tip("light", gems, 10, 1), Tip("also_few", gems, 8, 2),
                       Tip("many", gems, 3, 5)};
  auto scripted = std::make_unique<ScriptedRandomSource>();
  // The engine's random takes over the source with the move, so this plain pointer is the only way
  // left to queue numbers, and it may be used only until the source is replaced.
  ScriptedRandomSource* source = scripted.get();
  EngineRandom().SetSource(std::move(scripted));
  // The numbers index the tied tips, not the whole collection. Index 1 gives "also_few", although
  // "light" is second in the full list.
  source->QueueInts({0, 1});
  EXPECT_EQ(tips.GetRandomCollectable<DealOrTip>()->GetId(), "tip_few");
  EXPECT_EQ(tips.GetRandomCollectable<DealOrTip>()->GetId(), "tip_also_few") << "the draw is among the tied";
  gems->SetAmount(2);
  source->QueueInts({0});
  EXPECT_EQ(tips.GetRandomCollectable<DealOrTip>()->GetId(), "tip_many");
  // Takes the scripted source out again, so that later tests do not draw from its queue.
  EngineRandom().SetSource(nullptr);

  EXPECT_EQ(tips.GetName(), "Deals And Tips");
  EXPECT_EQ(tips.GetCollectionSize(), 4);
  EXPECT_EQ(tips.GetCollectedAmount(), 0);
  DealOrTip* first = tips.dealsAndTips[0];
  // Collecting one tip of four raises the collected amount to 1 and leaves the collection
  // incomplete.
  EXPECT_TRUE(first->Collect());
  EXPECT_EQ(PlayerPrefs::GetInt("tip_few"), 1) << "the flag is stored under tip_ + id";
  EXPECT_TRUE(first->IsCollected());
  EXPECT_EQ(tips.GetCollectedAmount(), 1);
  EXPECT_FALSE(tips.IsCompleted());
}

TEST_F(RunPiecesTest, AnEmptyTipCollectionLeavesTheSectionEmptyWithAWarning) {
  auto owned = std::make_unique<DealsAndTipsCollection>();
  auto* empty = static_cast<DealsAndTipsCollection*>(Assets::Register("tests/run/NoTips", std::move(owned)));
  ObjectRef section = engine.CreateObject("Section", canvas.get());
  section->SetActive(false);  // set up before its creation step
  RectTransform::Ensure(*section);
  ObjectRef header = engine.CreateObject("Header", section.get());
  // Starts with some text, so the empty string expected later shows that the section clears the
  // header itself.
  Text& text = header->AddComponent<Text>("placeholder");
  ObjectRef container = engine.CreateObject("Container", section.get());
  DealsTipsSection& tips = section->AddComponent<DealsTipsSection>();
  tips._dealsAndTips = empty;
  tips._header = Ref<Text>(&text);
  tips._tipsOrDealsContainer = Ref<RectTransform>(&RectTransform::Ensure(*container));
  // Must be open before the section is activated, because the warning is logged during that
  // activation.
  LogCapture log;
  section->SetActive(true);
  EXPECT_EQ(tips.Shown(), nullptr);
  EXPECT_EQ(tips.Content(), nullptr);
  EXPECT_EQ(text.text(), "") << "no header without a tip";
  EXPECT_TRUE(container->children().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.ContainsSubstring("no entries"));
}

// --- Screens ---------------------------------------------------------------------------------------------

// Controllers with nothing left to hide report at once: the screens listen before they hide, so a
// restart still reloads and a resumed pause screen still goes.
TEST_F(RunPiecesTest, ScreensWhoseControllersHaveNothingToHideStillHandOver) {
  Enter(UIState::END_GAME);
  ObjectRef endObject = engine.CreateObject("EndOfRun", canvas.get());
  EndGameScreen& screen = endObject->AddComponent<EndGameScreen>();
  screen.continueScreenAnimationController = Ref<UIAnimationController>(
      &engine.CreateObject("Continue", endObject.get())->AddComponent<UIAnimationController>());
  screen.endScreenAnimationController =
      Ref<UIAnimationController>(&engine.CreateObject("End", endObject.get())->AddComponent<UIAnimationController>());
  // Switched off before the first frame, so neither controller ever shows anything and both have
  // nothing to hide when the restart comes.
  screen.continueScreenAnimationController->showOnStart = false;
  screen.endScreenAnimationController->showOnStart = false;
  Frames(1);
  int ready = 0;
  LifetimeToken token;
  states->OnReadyToRestart.Subscribe(Owner(token), ListenerKey("n"), [&] { ++ready; });
  // Called twice with no frame in between, like a double click; the second call must not announce
  // the next run again.
  states->RestartGame();
  states->RestartGame();
  EXPECT_EQ(ready, 1) << "the next run is prepared once";

  // ResumeGame does its work only from PAUSED, so the state has to be entered before the pause
  // screen is tried.
  Enter(UIState::PAUSED);
  ObjectRef pauseObject = engine.CreateObject("Pause", canvas.get());
  PauseGameScreen& pause = pauseObject->AddComponent<PauseGameScreen>();
  UIAnimationController& controller = pauseObject->AddComponent<UIAnimationController>();
  controller.showOnStart = false;
  pause.animationController = Ref<UIAnimationController>(&controller);
  Frames(1);
  run->ResumeGame();
  Frames(1);
  EXPECT_FALSE(pauseObject) << "the resumed pause screen removed itself";

  // A pause screen that only got going after the run went on has nothing to show.
  ObjectRef late = engine.CreateObject("LatePause", canvas.get());
  // The resume above left the state at IN_GAME, so this screen starts outside the pause. It has no
  // animation controller assigned either, and must remove itself without one.
  late->AddComponent<PauseGameScreen>();
  Frames(2);
  EXPECT_FALSE(late);
}

TEST_F(RunPiecesTest, TheRestartLevelButtonSpinsItsArrowAndLoadsOnce) {
  int loads = 0;
  engine.RegisterScene("next", [&] { ++loads; });
  ObjectRef o = engine.CreateObject("ButtonRestartLevel", canvas.get());
  o->SetActive(false);  // the loader must not load on its creation
  RectTransform::Ensure(*o).SetSizeDelta({200, 100});
  o->AddComponent<Image>();
  SceneLoader& loader = o->AddComponent<SceneLoader>();
  loader._level.name = "next";
  loader._function = SceneLoader::Function::None;
  loader._delay = 1.5f;  // room to watch the spin
  ObjectRef arrow = engine.CreateObject("Arrow", o.get());
  // A starting angle other than zero, so the checks show that the turn is measured from where the
  // arrow stood.
  arrow->transform().SetLocalEulerAngles({0, 0, 30});
  Image& arrowImage = arrow->AddComponent<Image>();
  ButtonRestartLevel& button = o->AddComponent<ButtonRestartLevel>();
  button.retryArrow = Ref<Image>(&arrowImage);
  o->SetActive(true);
  Frames(1);
  // Both clicks land in the same frame, before the spin or the delayed load can have finished.
  button.Click();
  button.Click();
  Seconds(0.5);
  const float mid = arrow->transform().localEulerAngles().z;
  // The remainder brings the difference into the range from -180 to 180, so the check works for
  // either direction of turn and across the 360 degree wrap: an angle of 350 counts as 40 degrees
  // away from 30, not 320.
  EXPECT_GT(std::abs(std::remainder(mid - 30.0f, 360.0f)), 10.0f) << "turning";
  // Now 1.05 seconds after the clicks: the turn is complete, but the 1.5 second delay is not, so
  // no load may have happened yet.
  Seconds(0.55);
  EXPECT_NEAR(std::remainder(arrow->transform().localEulerAngles().z - 30.0f, 360.0f), 0, 1e-3)
      << "one whole turn from where it was";
  EXPECT_EQ(loads, 0);
  // This brings the time to 1.65 seconds, past the delay. A second load started by the second
  // click would be due by now as well and would raise the count to 2.
  Seconds(0.6);
  EXPECT_EQ(loads, 1) << "one load, however often it is clicked";
}

}  // namespace
