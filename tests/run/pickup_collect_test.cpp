// Collecting pickups: each kind's reward, collecting once, the hit sound that climbs in pitch for
// pickups in quick succession (and starts over in a newly loaded scene), the particles left behind
// and their end, the analytics events and the "Pickup" trace line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PickupTestUtil.hpp"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "run/CurrencyToken.hpp"
#include "run/DoorKey.hpp"
#include "run/GameCurrencyPickups.hpp"
#include "run/GrowToken.hpp"
#include "run/PickupParticles.hpp"
#include "run/ScoreToken.hpp"
#include "run/TopUI.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "ui/ColorSwatch.hpp"
#include "world/KeyCollection.hpp"
#include "world/LevelSegment.hpp"

using namespace plat;
using pickuptest::PickupFixture;
using pickuptest::TraceFile;

namespace {

// Drives pickups by two routes and reads what they leave behind. Touch moves the parked head onto
// a cell, so the contact comes from the physics pass; CharacterHit, Collect and Remove are called
// directly where a test needs control over the moment or the number of calls. Lifetimes of
// pickups, sounds and particle copies are followed through Ref, which turns false once its target
// is gone. The pitch and particle tests count frames of 1/64 s, since their results depend on
// elapsed time.
class Collecting : public PickupFixture {
 protected:
  void SetUp() override {
    mover = &AddSnake();
    engine.Step();
  }
  SnakeMover* mover = nullptr;
};

// The kinds pay differently: a key gives 1 point, a grow token 10, a gem token its amountToGive in
// gems and no points, a score token neither.
TEST_F(Collecting, EachKindGivesItsRewardAndGoes) {
  DoorKey& key = AddPickup<DoorKey>({1, 1});
  GrowToken& grow = AddPickup<GrowToken>({3, 1});
  CurrencyToken& gem = AddPickup<CurrencyToken>({5, 1});
  gem.currency = gems.get();
  gem.amountToGive = 2;
  ScoreToken& show = AddPickup<ScoreToken>({7, 1});
  const Ref<CollectibleObject> pickups[] = {Ref<CollectibleObject>(&key), Ref<CollectibleObject>(&grow),
                                            Ref<CollectibleObject>(&gem), Ref<CollectibleObject>(&show)};
  engine.Step();

  // The expected totals run on from pickup to pickup: score 0 + 1 = 1, then 1 + 10 = 11, which the
  // last two leave alone.
  const struct {
    Vec2 cell;
    int score, gems;
  } steps[] = {{{1, 1}, 1, 0}, {{3, 1}, 11, 0}, {{5, 1}, 11, 2}, {{7, 1}, 11, 2}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    Touch(steps[i].cell);
    EXPECT_EQ(score->Amount(), steps[i].score) << "after pickup " << i;
    EXPECT_EQ(gems->Amount(), steps[i].gems) << "after pickup " << i;
    EXPECT_FALSE(pickups[i]) << "pickup " << i << " is gone once collected";
  }
}

TEST_F(Collecting, AKeyTakenTwiceInOneFrameCountsOnce) {
  // The head takes it and a magnet's flight ends on it in the same frame: two collects.
  ObjectRef room = engine.CreateObject("Room");
  LevelSegment& segment = room->AddComponent<LevelSegment>();
  ObjectRef elements = engine.CreateObject("Elements", room.get());
  DoorKey& key = AddPickup<DoorKey>({1, 1}, elements.get());
  // With a second key in the room, one counted collect takes the keys from 2 to 1, so
  // OnAllKeysCollected must stay quiet.
  AddPickup<DoorKey>({3, 1}, elements.get());
  KeyCollection& keys = segment.GetKeyCollection();
  ASSERT_EQ(keys.GetNumberOfAvailableKeys(), 2);
  int collected = 0, onCollect = 0, allKeys = 0;
  key.OnCollected.Subscribe(Owner::Process(), ListenerKey("k"), [&](DoorKey*) { ++collected; });
  key.OnCollect.Subscribe(Owner::Process(), ListenerKey("c"), [&] { ++onCollect; });
  keys.OnAllKeysCollected.Subscribe(Owner::Process(), ListenerKey("a"), [&] { ++allKeys; });
  TraceFile trace;

  // No step runs between the three calls, so they fall in one frame and the key is still there for
  // the later two.
  key.CharacterHit(*mover);
  key.Collect();
  // The same call through the base type, so the once-only rule must hold whichever type the caller
  // sees.
  static_cast<CollectibleObject&>(key).Collect();

  EXPECT_EQ(score->Amount(), 1) << "the snake grows by one";
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(onCollect, 1);
  EXPECT_EQ(keys.GetNumberOfAvailableKeys(), 1);
  EXPECT_EQ(allKeys, 0);
  EXPECT_EQ(trace.Events("Pickup").size(), 1u);
}

// Remove raises OnCollect but not the typed OnCollected, gives no reward and keeps the object.
TEST_F(Collecting, RemoveOnlyTellsItsListeners) {
  GrowToken& token = AddPickup<GrowToken>({1, 1});
  int onCollect = 0, collected = 0;
  token.OnCollect.Subscribe(Owner::Process(), ListenerKey("c"), [&] { ++onCollect; });
  token.OnCollected.Subscribe(Owner::Process(), ListenerKey("k"), [&](GrowToken*) { ++collected; });
  const Ref<GrowToken> ref(&token);
  token.Remove();
  // Gives a pending destruction the chance to happen; without it the surviving Ref below would
  // prove little.
  engine.Step();
  EXPECT_EQ(onCollect, 1);
  EXPECT_EQ(collected, 0);
  EXPECT_TRUE(ref) << "the object stays";
  EXPECT_EQ(score->Amount(), 0);
}

// The payment must not depend on TopUI. amountToGive keeps its default here, which takes the gems
// from 0 to 1.
TEST_F(Collecting, AGemTokenWithoutTheTopOfTheScreenStillPays) {
  CurrencyToken& gem = AddPickup<CurrencyToken>({1, 1});
  gem.currency = gems.get();
  ASSERT_EQ(TopUI::script(), nullptr);
  gem.CharacterHit(*mover);
  EXPECT_EQ(gems->Amount(), 1);
}

// The gem token reaches the counter through TopUI, whose gameCurrencyPickups field points at the
// component that copies the template.
TEST_F(Collecting, AGemTokenShowsItsPickupThroughTheTopOfTheScreen) {
  Object& canvas = AddCanvas();
  ObjectRef feedback = engine.CreateObject("Pickups", &canvas);
  RectTransform::Ensure(*feedback);
  GameCurrencyPickups& pickups = feedback->AddComponent<GameCurrencyPickups>();
  pickups.gems = gems.get();
  engine.RegisterTemplate("Counter", [](Object& root) { RectTransform::Ensure(root); });
  pickups.countTextTemplate = engine.LoadTemplate("Counter");
  TopUI& top = engine.CreateObject("Top", &canvas)->AddComponent<TopUI>();
  top.gameCurrencyPickups = Ref<GameCurrencyPickups>(&pickups);

  CurrencyToken& gem = AddPickup<CurrencyToken>({0, 0});
  gem.currency = gems.get();
  gem.CharacterHit(*mover);
  EXPECT_EQ(gems->Amount(), 1);
  EXPECT_NE(feedback->FindChild("Counter(Clone)"), nullptr) << "the top of the screen passed it on";
}

TEST_F(Collecting, AnalyticsCountAppearancesAndPickups) {
  std::vector<std::pair<std::string, std::optional<float>>> events;
  // Subscribed before the pickups exist, so their appearance events are not missed.
  AnalyticsManager::script()->OnEventTracked.Subscribe(
      Owner::Process(), ListenerKey("a"),
      [&](const std::string& name, std::optional<float> value) { events.emplace_back(name, value); });
  GrowToken& grow = AddPickup<GrowToken>({1, 1});
  CurrencyToken& gem = AddPickup<CurrencyToken>({3, 1});
  gem.currency = gems.get();
  engine.Step();  // their start steps
  Touch({1, 1});
  Touch({3, 1});
  (void)grow;

  // Both appearances come first, from the shared start step in creation order, then the pickups in
  // the order of touch. The gem token is reported as co_gems, not by its kind.
  const std::vector<std::pair<std::string, std::optional<float>>> expected{
      {"playdata:pickups:collect:growtoken:appearances", 1.0f},
      {"playdata:pickups:collect:co_gems:appearances", 1.0f},
      {"playdata:pickups:collect:growtoken:pickedup", 1.0f},
      {"playdata:pickups:collect:co_gems:pickedup", 1.0f}};
  EXPECT_EQ(events, expected);
}

TEST_F(Collecting, ThePickupLineNamesTheKindTheCellAndTheRoom) {
  ObjectRef room = engine.CreateObject("Room");
  room->AddComponent<LevelSegment>();
  ObjectRef elements = engine.CreateObject("Elements", room.get());
  AddPickup<GrowToken>({2, -3}, elements.get());
  CurrencyToken& gem = AddPickup<CurrencyToken>({4, 3});
  gem.currency = gems.get();
  engine.Step();
  TraceFile trace;
  Touch({2, -3});
  Touch({4, 3});

  // Events closes the trace before reading it, so it has to come after the last touch.
  const std::vector<nlohmann::json> lines = trace.Events("Pickup");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["kind"], "GrowToken");
  EXPECT_EQ(lines[0]["cell"], nlohmann::json::array({2, -3}));
  EXPECT_EQ(lines[0]["room"], room->GetComponent<LevelSegment>()->GetMapKey());
  EXPECT_EQ(lines[1]["kind"], "CurrencyToken");
  EXPECT_EQ(lines[1]["cell"], nlohmann::json::array({4, 3}));
  EXPECT_EQ(lines[1]["currency"], "co_gems");
  EXPECT_EQ(lines[1]["amount"], 1);
  EXPECT_FALSE(lines[1].contains("room")) << "a pickup outside any room names none";
}

// --- The hit sound ------------------------------------------------------------------------------------

class HitSound : public PickupFixture {
 protected:
  void SetUp() override {
    AddSnake();
    engine.Step();
  }
  // A pickup collected now; the pitch its sound played at, as a raise over the normal pitch.
  float CollectOne() {
    // A token without its sound would read as pitch -1 and so as a raise of -2, which matches no
    // expected value.
    ScoreToken& token = AddPickup<ScoreToken>({0, 0});
    token.Collect();
    return HitPitch(token) - 1;
  }
};

// Each quick pickup adds 0.05 to the raise of the one before, so the second plays at 1.05 and the
// third at 1.10. The gap of 0.609 s breaks the run: the fourth is back at 1 and the fifth climbs
// from there.
TEST_F(HitSound, QuickPickupsClimbAndAGapStartsOver) {
  // Frames apart (13 frames = 0.203 s, 39 frames = 0.609 s) and the raise each pickup plays at.
  const struct {
    int framesBefore;
    float raise;
  } cases[] = {{64, 0.0f}, {13, 0.05f}, {13, 0.10f}, {39, 0.0f}, {13, 0.05f}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The first row waits a full second, longer than the 0.609 s that already breaks a run, so the
    // first pickup starts at the normal pitch.
    RunFrames(cases[i].framesBefore);
    EXPECT_NEAR(CollectOne(), cases[i].raise, 1e-5f) << "pickup " << i;
  }
}

// Twelve pickups, 6 frames (0.094 s) apart: raise i is i * 0.05, so index 9 gives 0.45 and index
// 10 gives 0.5. Index 11 would be 0.55 without the cap.
TEST_F(HitSound, TheClimbStopsAtHalfAPitch) {
  RunFrames(64);
  std::vector<float> raises;
  for (int i = 0; i < 12; ++i) {
    raises.push_back(CollectOne());
    RunFrames(6);
  }
  EXPECT_NEAR(raises[9], 0.45f, 1e-5f);
  EXPECT_NEAR(raises[10], 0.5f, 1e-5f) << "the eleventh reaches the cap";
  EXPECT_FLOAT_EQ(raises[11], 0.5f) << "and stays there";
}

TEST_F(HitSound, ANewlyLoadedSceneStartsAtTheNormalPitch) {
  // The clock of the pitch restarts with each scene load: a pickup early in the new scene lies
  // "before" the last one of the old scene, and the first pickup of a scene lies near 0.
  engine.RegisterScene("game", [] { CreateObject("Root"); });
  engine.LoadScene("game");
  engine.Step();
  RunFrames(10);  // 0.17 s into the scene
  EXPECT_FLOAT_EQ(CollectOne(), 0) << "the first pickup of a scene";
  RunFrames(120);
  EXPECT_FLOAT_EQ(CollectOne(), 0);
  RunFrames(13);
  EXPECT_NEAR(CollectOne(), 0.05f, 1e-5f);
  engine.LoadScene("game");
  engine.Step();
  // The last pickup came about 2.25 s into the old scene and the next comes about 0.09 s into the
  // new one, a difference of -2.16 s. A bare check for a short gap would take that for quick
  // succession.
  RunFrames(5);
  EXPECT_FLOAT_EQ(CollectOne(), 0) << "the reloaded scene starts over";
  RunFrames(13);
  EXPECT_NEAR(CollectOne(), 0.05f, 1e-5f);
}

TEST_F(HitSound, TheSoundOutlivesThePickupForItsClipLength) {
  ScoreToken& token = AddPickup<ScoreToken>({0, 0}, nullptr, 0.5);
  const Ref<Component> sound = token.hitSound;
  token.Collect();
  engine.Step();
  ASSERT_TRUE(sound) << "detached before the pickup went";
  EXPECT_EQ(sound->object().parent(), nullptr);
  // 29 frames, 30 with the step above: 0.469 s, short of the 0.5 s clip. The 7 more below make
  // 0.578 s, past its end.
  RunSeconds(0.45);
  EXPECT_TRUE(sound);
  RunSeconds(0.1);
  EXPECT_FALSE(sound) << "gone after its clip";
}

// Built without AddPickup, so it has no hit sound, particles template or trigger area; collecting
// it must still remove it.
TEST_F(HitSound, APickupWithoutSoundOrParticlesSkipsThem) {
  ScoreToken& token = engine.CreateObject("Silent")->AddComponent<ScoreToken>();
  const Ref<ScoreToken> ref(&token);
  // This value is static and may carry over from an earlier test, so the check compares with it
  // rather than with 0.
  const float before = CollectibleObject::LastPitchRaise();
  token.Collect();
  engine.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(CollectibleObject::LastPitchRaise(), before) << "a silent pickup leaves the climb alone";
}

// --- Particles ----------------------------------------------------------------------------------------

class Particles : public PickupFixture {
 protected:
  void SetUp() override {
    AddSnake();
    // Main runs 0.5 s and Sparks 1.5 s, so a lifetime taken from the main system alone would come
    // out too short.
    engine.RegisterTemplate("Burst", [](Object& root) {
      PickupParticles& p = root.AddComponent<PickupParticles>();
      ObjectRef a = CreateObject("Main", &root);
      ParticleSystem& main = a->AddComponent<ParticleSystem>();
      main.looping = false;
      main.duration = 0.5f;
      ObjectRef b = CreateObject("Sparks", &root);
      ParticleSystem& sparks = b->AddComponent<ParticleSystem>();
      sparks.looping = false;
      sparks.duration = 1.5f;
      p.mainParticles = Ref<ParticleSystem>(&main);
      p.sparkParticles = Ref<ParticleSystem>(&sparks);
    });
    engine.RegisterTemplate("Plain", [](Object&) {});
    engine.Step();
  }
};

TEST_F(Particles, ACopyInThePickupsColourGoesAfterTheLongerSystemAndTwoSeconds) {
  const ColorSwatch gold(Color(1, 0.8f, 0.2f, 1));
  GrowToken& token = AddPickup<GrowToken>({3, -2});
  token.pickupParticlesTemplate = engine.LoadTemplate("Burst");
  token._particleColor = &gold;
  token.Collect();
  Object* copy = engine.FindObject("Burst(Clone)");
  ASSERT_NE(copy, nullptr);
  const Ref<Object> ref(copy);
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(copy->transform().position(), Vec3(3, -2, 0));
  EXPECT_EQ(copy->transform().localEulerAngles(), Vec3(0, 0, 0));
  EXPECT_EQ(copy->GetComponent<PickupParticles>()->mainParticles->startColor, gold.color);
  EXPECT_FLOAT_EQ(copy->GetComponent<PickupParticles>()->Lifetime(), 3.5f);
  // 218 frames (3.406 s) fall just short of the 3.5 s lifetime; the 13 below bring it to 231
  // (3.609 s).
  RunSeconds(3.4);
  EXPECT_TRUE(ref);
  RunSeconds(0.2);
  EXPECT_FALSE(ref) << "no pickup leaves its particles behind";
}

// Without PickupParticles nothing on the copy says how long it should live, so kFallbackLifetime
// sets its end.
TEST_F(Particles, ACopyWithoutItsComponentStillGoes) {
  GrowToken& token = AddPickup<GrowToken>({0, 0});
  token.pickupParticlesTemplate = engine.LoadTemplate("Plain");
  token.Collect();
  const Ref<Object> copy(engine.FindObject("Plain(Clone)"));
  ASSERT_TRUE(copy);
  RunSeconds(PickupParticles::kFallbackLifetime + 0.1);
  EXPECT_FALSE(copy);
}

}  // namespace
