// The score on screen: a new run of the score when the scene starts, a jump at every point (once,
// however often the score reports it), the best-score colour once the old best is passed, the trace
// of score changes; the logo giving way to the score; the score tick starting over in a new room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PickupTestUtil.hpp"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "presentation/ScoreSound.hpp"
#include "run/GameManager.hpp"
#include "run/ScoreCounter.hpp"
#include "run/ScoreUI.hpp"
#include "run/StateController.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/UIShowHideAnimation.hpp"
#include "world/LevelManager.hpp"

using namespace plat;
using pickuptest::PickupFixture;
using pickuptest::TraceFile;

namespace {

constexpr int kStoredBest = 12;

class Counter : public PickupFixture {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt("p_s_score", kStoredBest);
    canvas = &AddCanvas();
  }
  // The counter as the scene makes it: its settings are in place before its creation step.
  ScoreCounter& MakeCounter() {
    ObjectRef o = engine.CreateObject("ScoreDisplay", canvas);
    o->SetActive(false);
    ObjectRef t = engine.CreateObject("Amount", o.get());
    RectTransform::Ensure(*t);
    text = &t->AddComponent<Text>("");
    text->SetColor(white);
    ScoreCounter& counter = o->AddComponent<ScoreCounter>();
    counter._scoreStat = score.get();
    counter._score = Ref<Text>(text);
    counter._highscoreColor = &gold;
    o->SetActive(true);
    engine.Step();
    return counter;
  }
  const ColorSwatch gold{Color(1, 0.78f, 0.34f, 1)};
  const Color white{1, 1, 1, 1};
  Object* canvas = nullptr;
  Text* text = nullptr;
};

TEST_F(Counter, ItStartsANewRunOfTheScoreKeepingTheBest) {
  score->Add(13);  // the last run passed the best
  ASSERT_TRUE(score->WasPeakReached());
  TraceFile trace;
  MakeCounter();
  const std::vector<nlohmann::json> lines = trace.Events("ScoreChanged");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["score"], 0);
  EXPECT_EQ(lines[0]["best"], 13);
  EXPECT_EQ(score->Amount(), 0);
  EXPECT_FALSE(score->WasPeakReached()) << "a new session";
  EXPECT_EQ(score->GetPeak(), 13);
  EXPECT_EQ(text->text(), "0");
}

TEST_F(Counter, EveryPointJumpsOnceAndLandsBack) {
  MakeCounter();
  const Vec3 rest = text->transform().localPosition();
  score->Add(1);
  EXPECT_EQ(text->text(), "1");
  RunFrames(3);
  const Vec3 mid = text->transform().localPosition();
  ASSERT_GT(mid.y, rest.y) << "it jumps upwards";
  EXPECT_EQ(mid.x, rest.x);
  // The score may report the same value again: no second jump from where the first one is.
  score->OnEaseChange.Raise(*score);
  EXPECT_EQ(text->transform().localPosition(), mid);
  RunSeconds(0.2);
  EXPECT_EQ(text->transform().localPosition(), rest);

  // A gain of ten counts up; each new value jumps, the last lands at rest.
  std::vector<std::string> shown;
  for (int frame = 0; frame < 200; ++frame) {
    if (shown.empty() || shown.back() != text->text()) shown.push_back(text->text());
    if (frame == 0) score->Add(10);
    engine.Step();
  }
  EXPECT_EQ(shown.back(), "11");
  EXPECT_GT(shown.size(), 3u) << "it counted up";
  EXPECT_EQ(text->transform().localPosition(), rest);
}

TEST_F(Counter, TheScoreTakesTheBestColourOnceItPassesTheOldBest) {
  MakeCounter();
  score->Add(5);
  RunSeconds(2);
  EXPECT_EQ(text->color(), white) << "5 is below the best of 12";
  score->Add(10);
  RunSeconds(3);
  EXPECT_EQ(text->color(), gold.color);
  text->SetColor(white);
  score->Add(1);
  RunSeconds(1);
  EXPECT_EQ(text->color(), white) << "only the first pass recolours";
}

TEST_F(Counter, ScoreChangesAreTracedOnceEach) {
  MakeCounter();
  TraceFile trace;
  score->Add(1);
  score->Add(10);
  score->Add(2);
  const std::vector<nlohmann::json> lines = trace.Events("ScoreChanged");
  ASSERT_EQ(lines.size(), 3u);
  const int scores[] = {1, 11, 13};
  const int bests[] = {kStoredBest, kStoredBest, 13};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i]["score"], scores[i]) << "line " << i;
    EXPECT_EQ(lines[i]["best"], bests[i]) << "line " << i;
  }
}

// --- The logo and the score ----------------------------------------------------------------------------

class LogoAndScore : public PickupFixture {
 protected:
  void SetUp() override {
    Object& canvas = AddCanvas();
    states = &engine.CreateObject("StateController")->AddComponent<StateController>();
    game = &engine.CreateObject("GameManager")->AddComponent<GameManager>();
    logo = &Element(canvas, "Logo");
    number = &Element(canvas, "Score");
    ScoreUI& ui = engine.CreateObject("ScoreUI", &canvas)->AddComponent<ScoreUI>();
    ui.logoShowHideAnimation = Ref<UIShowHideAnimation>(logo);
    ui.scoreShowHideAnimation = Ref<UIShowHideAnimation>(number);
  }
  // A start-hidden element that shows and hides within a frame.
  UIShowHideAnimation& Element(Object& parent, const char* name) {
    ObjectRef o = engine.CreateObject(name, &parent);
    RectTransform::Ensure(*o);
    UIShowHideAnimation& a = o->AddComponent<UIShowHideAnimation>();
    a.startHidden = true;
    a.SetTimingData(&instant);
    a.SetHideTimingData(&instant);
    return a;
  }
  AnimationTimingData instant{0, 0};
  StateController* states = nullptr;
  GameManager* game = nullptr;
  UIShowHideAnimation* logo = nullptr;
  UIShowHideAnimation* number = nullptr;
};

TEST_F(LogoAndScore, TheLogoComesTheFrameAfterTheStartAndGivesWayToTheScore) {
  // What each element was asked to do, in which frame and with which added delay.
  struct Call {
    std::string what;
    std::uint64_t frame;
    float delay;
  };
  std::vector<Call> calls;
  auto record = [&](UIShowHideAnimation& a, const char* name) {
    a.OnShow.Subscribe(Owner::Process(), ListenerKey("show"),
                       [&calls, this, name](bool, float delay, AnimationTimingData*, AnimationEasingData*) {
                         calls.push_back({std::string(name) + " show", engine.time().frameCount, delay});
                       });
    a.OnHide.Subscribe(Owner::Process(), ListenerKey("hide"),
                       [&calls, this, name](bool instant, float delay, AnimationTimingData*, AnimationEasingData*) {
                         if (!instant) calls.push_back({std::string(name) + " hide", engine.time().frameCount, delay});
                       });
  };
  record(*logo, "logo");
  record(*number, "score");
  engine.Step();  // frame 1: the start steps
  RunFrames(3);
  game->OnGameStarted.Raise();
  RunFrames(2);
  states->OnRestartGame.Raise();

  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].what, "logo show");
  EXPECT_EQ(calls[0].frame, 2u) << "the frame after its start";
  EXPECT_EQ(calls[1].what, "logo hide");
  EXPECT_EQ(calls[2].what, "score show");
  EXPECT_FLOAT_EQ(calls[2].delay, ScoreUI::kScoreShowDelay);
  EXPECT_EQ(calls[3].what, "score hide") << "the next run is on its way";
}

// --- The score tick -------------------------------------------------------------------------------------

TEST_F(PickupFixture, TheScoreTickStartsOverInEveryNewRoom) {
  // A level manager that never places rooms: only its room switch is used here.
  ObjectRef levelObject = engine.CreateObject("Level");
  levelObject->SetActive(false);
  LevelManager& rooms = levelObject->AddComponent<LevelManager>();
  rooms.SetEnabled(false);
  levelObject->SetActive(true);
  ObjectRef o = engine.CreateObject("ScoreSound");
  ObjectRef s = engine.CreateObject("Tick", o.get());
  AudioSource& source = s->AddComponent<AudioSource>();
  source.SetClip(pickuptest::Clip(0.05));
  RandomSound& tick = s->AddComponent<RandomSound>();
  tick._sounds.emplace_back(&source);
  ScoreSound& sound = o->AddComponent<ScoreSound>();
  sound._scoreStat = score.get();
  sound._changeSound = Ref<RandomSound>(&tick);
  engine.Step();

  const struct {
    bool roomSwitchBefore;
    float pitch;
  } points[] = {{false, 1.0f}, {false, 1.04f}, {false, 1.08f}, {true, 1.0f}, {false, 1.04f}};
  for (std::size_t i = 0; i < std::size(points); ++i) {
    if (points[i].roomSwitchBefore) rooms.OnSwitchedLevel.Raise(nullptr);
    score->Add(1);
    EXPECT_NEAR(source.pitch(), points[i].pitch, 1e-5f) << "point " << i;
    RunFrames(5);
  }
}

}  // namespace
