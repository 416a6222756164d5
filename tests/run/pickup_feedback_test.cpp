// The on-screen feedback of pickups and of a new best: the "+n" counter and the icons flying to the
// top bar, the gem fountain (how many gems, how hard, only while no run is live, one at a time,
// dismissed by a touch), the rings and the celebration, and the worth of a duplicate skin part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PickupTestUtil.hpp"
#include "content/Catalogue.hpp"
#include "content/EconomyContent.hpp"
#include "content/PickupContent.hpp"
#include "economy/Currency.hpp"
#include "economy/RepeatPurchase.hpp"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/DuplicateGemAmount.hpp"
#include "run/ExplosionGem.hpp"
#include "run/GameCurrencyPickups.hpp"
#include "run/GameManager.hpp"
#include "run/GemExplosion.hpp"
#include "run/HighscoreEffect.hpp"
#include "run/HighscoreRing.hpp"
#include "run/PickupUICountText.hpp"
#include "run/PickupUIIndicator.hpp"
#include "run/RingSpawner.hpp"
#include "snake/MultitouchManager.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/UIAnimationController.hpp"
#include "ui/UIShowHideAnimation.hpp"

using namespace plat;
using pickuptest::PickupFixture;

namespace {

// Searches anew on each call and returns raw pointers, so a vector taken before a frame may name
// objects that the frame destroys. Tests that look at an object after it may have gone hold it in
// a Ref, which turns false once the object is destroyed.
template <class T>
std::vector<T*> Live() {
  return FindAll<T>();
}

// --- The currency pickup feedback --------------------------------------------------------------------

// The game's top bar and its feedback, as the content builds them.
class CurrencyFeedback : public PickupFixture {
 protected:
  void SetUp() override {
    content::RegisterCatalogue(plat::Engine::Current());
    content::RegisterCatalogue(engine);
    ObjectRef world = engine.CreateObject("Main Camera");
    // The tests pass world points and compare the outcome with places in the interface, so a main
    // camera exists before the top bar is built.
    world->transform().SetPosition({0, 0, -10});
    Camera& main = world->AddComponent<Camera>();
    main.SetMain(true);
    main.SetOrthographicSize(10);
    Object& canvasHolder = AddCanvas();
    bar = &content::AddTopBar(canvasHolder);
    Object* feedback = bar->FindChild("CurrencyPickups");
    // A bar without the child leaves the pointer null, so the assert on the next line reports it.
    // A fatal failure in SetUp also keeps the test body from running with null pointers.
    pickups = feedback ? feedback->GetComponent<GameCurrencyPickups>() : nullptr;
    ASSERT_NE(pickups, nullptr);
    gemsAsset = Assets::Load<Currency>(content::kGemsAsset);
    ASSERT_NE(gemsAsset, nullptr);
    engine.Step();
  }
  std::vector<PickupUIIndicator*> Icons() { return Live<PickupUIIndicator>(); }
  Object* bar = nullptr;
  GameCurrencyPickups* pickups = nullptr;
  Currency* gemsAsset = nullptr;
};

// Times from the call: icons set off at 0.1, 0.2 and 0.3 s and last about 0.45 s, so they go at
// about 0.55, 0.65 and 0.75 s. The checks at 0.6 s and 0.9 s therefore find two icons and none,
// and the one at 1.05 s falls just after the counter's end.
TEST_F(CurrencyFeedback, ACounterWhereThePickupWasAndOneIconPerGemEveryTenthOfASecond) {
  pickups->ShowInGameCurrencyPickup({2, 3, 0}, gemsAsset, 3);
  std::vector<PickupUICountText*> counters = Live<PickupUICountText>();
  ASSERT_EQ(counters.size(), 1u);
  const PickupUICountText& counter = *counters.front();
  EXPECT_EQ(counter._text->text(), "+3");
  EXPECT_EQ(counter._text->color(), Assets::Load<ColorSwatch>("run/pickups/GemColor")->color);
  // Where the world point lies in the feedback's rectangle, 50 units higher.
  RectTransform& own = *pickups->rectTransform;
  // The conversion gives a point in the rectangle's own space, while the counter's anchored
  // position counts from the rectangle's centre. Subtracting the centre below makes the two
  // comparable wherever the pivot lies.
  const Vec2 local = *own.WorldToLocalInRect({2, 3, 0}, nullptr, pickups->canvas->camera());
  const Vec2 at = counter.rectTransform->anchoredPosition();
  EXPECT_NEAR(at.x, local.x - own.rect().center().x, 0.01f);
  EXPECT_NEAR(at.y, local.y - own.rect().center().y + 50, 0.01f);
  // The plain reference above must not be used once the counter is destroyed; this one can still
  // be asked whether it exists.
  const Ref<PickupUICountText> counterRef(counters.front());

  EXPECT_TRUE(Icons().empty()) << "the first icon comes 0.1 s after the call";
  const std::vector<std::size_t> expected{1, 2, 3};
  for (std::size_t n : expected) {
    RunSeconds(0.1);
    EXPECT_EQ(Icons().size(), n) << "icons after " << n << " tenths";
  }
  RunSeconds(0.3);
  EXPECT_EQ(Icons().size(), 2u) << "each icon is gone about 0.45 s after it set off";
  RunSeconds(0.3);
  EXPECT_TRUE(Icons().empty());
  EXPECT_TRUE(counterRef);
  RunSeconds(0.15);
  EXPECT_FALSE(counterRef) << "the counter is gone after its time (1 s)";
}

// The icon sets off 0.1 s after the call and goes at about 0.55 s. The look at 0.5 s catches it
// just before its end, and the one at 0.6 s comes after it.
TEST_F(CurrencyFeedback, AnIconFliesToItsCountersIconAndFadesOnTheWay) {
  pickups->ShowInGameCurrencyPickup({-3, -4, 0}, gemsAsset, 1);
  RunSeconds(0.1);
  ASSERT_EQ(Icons().size(), 1u);
  PickupUIIndicator& icon = *Icons().front();
  const Vec3 target = pickups->gemsArea->transform().position();
  // Taken in the icon's first moments, so that the distance from here to the target stands for the
  // whole flight. The later check asks for less than a tenth of it to be left.
  const Vec3 start = icon.transform().position();
  const Ref<PickupUIIndicator> ref(&icon);
  RunSeconds(0.4);
  // Guards the uses of the icon below: had it gone early, the reference to it would be dangling.
  ASSERT_TRUE(ref);
  const Vec3 now = icon.transform().position();
  EXPECT_LT((now - target).Length(), 0.1f * (start - target).Length()) << "nearly there";
  EXPECT_LT(icon._image->color().a, 1.0f) << "fading";
  EXPECT_NEAR(icon.transform().localScale().x, 0.3f, 0.05f);
  RunSeconds(0.1);
  EXPECT_FALSE(ref);
}

// Covers both a currency that is not the gems asset and no currency at all.
TEST_F(CurrencyFeedback, OtherCurrenciesShowNothing) {
  Currency other;
  other.saveId = "other";
  other._isPersistent = false;
  pickups->ShowInGameCurrencyPickup({0, 0, 0}, &other, 2);
  pickups->ShowInGameCurrencyPickup({0, 0, 0}, nullptr, 2);
  // The wait is chosen so that nothing could have come and gone unseen: an icon would have set off
  // at 0.1 s and still be flying until about 0.55 s, and a counter would stay for 1 s.
  RunSeconds(0.5);
  EXPECT_TRUE(Live<PickupUICountText>().empty());
  EXPECT_TRUE(Icons().empty());
}

// Runs the counter alone, without the top bar, on a timing of 2 s. With T = 2 the points of
// interest are 0.3 T = 0.6 s, 0.8 T = 1.6 s and 0.9 T = 1.8 s.
TEST(PickupCountText, SpringsInDriftsUpFadesAndGoes) {
  Engine engine;
  Ui::Install(engine);
  ObjectRef canvas = engine.CreateObject("Canvas");
  RectTransform::Ensure(*canvas);
  canvas->AddComponent<Canvas>();
  ObjectRef o = engine.CreateObject("Counter", canvas.get());
  RectTransform& rect = RectTransform::Ensure(*o);
  rect.SetAnchoredPosition({40, 60});
  Text& text = o->AddComponent<Text>();
  PickupUICountText& counter = o->AddComponent<PickupUICountText>();
  AnimationTimingData timing(2.0f, 0);
  counter.timingData = &timing;
  const ColorSwatch gold(Color(1, 0.8f, 0.2f, 1));
  counter.ShowCount(12);
  counter.SetColor(&gold);
  const Ref<Object> ref(o.get());
  EXPECT_EQ(text.text(), "+12");
  EXPECT_EQ(text.color(), gold.color);
  int frame = 0;
  // The frame count is kept between calls, so each time is measured from ShowCount and not from
  // the last stop. At 64 frames a second 0.6 s is 38.4 frames, rounded up to 39; the tiny
  // subtraction keeps a whole product such as 2.0 x 64 = 128 from being rounded up to 129.
  auto runTo = [&](double seconds) {  // to `seconds` after the call, on whole frames
    for (; frame < static_cast<int>(std::ceil(seconds * 64 - 1e-6)); ++frame) engine.Step();
  };
  runTo(0.6);  // 0.3 T: fully sprung in
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 1);
  runTo(1.55);
  EXPECT_FLOAT_EQ(text.color().a, 1) << "the fade waits until 0.8 T";
  runTo(1.8);  // 0.9 T
  // At 0.9 T the fade, which runs from 0.8 T to T, is half done. The wide bounds ask only that it
  // is under way, not for a certain easing.
  EXPECT_GT(text.color().a, 0.2f);
  EXPECT_LT(text.color().a, 0.8f);
  // The counter was placed at a height of 60, so this asks for a rise of more than 8 units by now.
  EXPECT_GT(rect.anchoredPosition().y, 60 + 8);
  runTo(2.0);
  // Frame 128 falls exactly on the end of the timing; one frame more lets the removal take effect.
  engine.Step();
  EXPECT_FALSE(ref) << "gone once its last tween ended";
}

// --- The gem fountain --------------------------------------------------------------------------------

class Fountain : public PickupFixture {
 protected:
  void SetUp() override {
    // Made before the fountain is activated, because the fountain follows the run's events and its
    // creation step does the subscribing.
    game = &engine.CreateObject("GameManager")->AddComponent<GameManager>();
    Object& canvas = AddCanvas();
    engine.RegisterTemplate("Gem", [](Object& root) {
      RectTransform::Ensure(root).SetSizeDelta({90, 90});
      root.AddComponent<ExplosionGem>();
    });
    ObjectRef end = engine.CreateObject("GemCounter", &canvas);
    RectTransform::Ensure(*end).SetAnchoredPosition({-400, 800});
    // Made inactive: its creation step (which subscribes) runs with the settings in place.
    ObjectRef f = engine.CreateObject("Fountain", &canvas);
    f->SetActive(false);
    RectTransform::Ensure(*f);
    ObjectRef p = engine.CreateObject("Particles", f.get());
    ParticleSystem& particles = p->AddComponent<ParticleSystem>();
    // Nothing but a gain may start the particles, otherwise finding them playing later would prove
    // nothing. The controller's showOnStart is off for the same reason.
    particles.playOnAwake = false;
    ObjectRef a = engine.CreateObject("Amount", f.get());
    RectTransform::Ensure(*a);
    Text& amount = a->AddComponent<Text>();
    UIShowHideAnimation& shown = a->AddComponent<UIShowHideAnimation>();
    shown.SetTimingData(&instant);  // shown and hidden within a frame
    shown.SetHideTimingData(&instant);
    UIAnimationController& controller = f->AddComponent<UIAnimationController>();
    controller.showOnStart = false;
    controller.uiAnimations = {Ref<UIShowHideAnimation>(&shown)};
    fountain = &f->AddComponent<GemExplosion>();
    fountain->gems = gems.get();
    // A gain has to be larger than this to start the fountain: in the table of the first test 5
    // throws nothing and 6 throws six gems.
    fountain->_changeDifference = 5;
    fountain->gemTemplate = engine.LoadTemplate("Gem");
    fountain->_endRect = Ref<RectTransform>(RectTransform::Of(*end));
    fountain->_particles = Ref<ParticleSystem>(&particles);
    fountain->_amountGiven = Ref<Text>(&amount);
    fountain->_animationController = Ref<UIAnimationController>(&controller);
    f->SetActive(true);
    engine.Step();
  }
  // Gems arrive; the fountain's gems are made at the end of that frame.
  int Gain(int n) {
    // The count returned covers all gems alive, including those of an earlier gain still in the
    // air. A test that wants only the new ones has to call Settle first.
    gems->Add(n);
    engine.Step();
    return static_cast<int>(Live<ExplosionGem>().size());
  }
  // Waits until every flying gem is gone and the fountain has ended.
  void Settle() { RunSeconds(3.0); }

  // Zero duration and zero delay, so that IsShown changes within a frame and the tests can time
  // the fountain itself.
  AnimationTimingData instant{0, 0};
  GameManager* game = nullptr;
  GemExplosion* fountain = nullptr;
};

// Gains below 10 that pass the threshold throw one gem each. From 10 up the figures fit a quarter
// of the gain, rounded down and held between 10 and 50: 40 gives 10, 199 gives 49, 200 gives 50,
// and 300 stays at 50 instead of 75. The force changes from 300 to 500 between 199 and 200.
TEST_F(Fountain, TheGainDecidesHowManyGemsFlyAndHowHard) {
  const struct {
    int gain, gems;
    float force;
  } cases[] = {{8, 8, 300}, {300, 50, 500}, {40, 10, 300},  {5, 0, 0},     {6, 6, 300},
               {9, 9, 300}, {10, 10, 300},  {199, 49, 300}, {200, 50, 500}};
  for (const auto& c : cases) {
    EXPECT_EQ(Gain(c.gain), c.gems) << "a gain of " << c.gain;
    // No fountain started, so there is no amount, particle or flight to check and nothing to wait
    // for.
    if (c.gems == 0) continue;
    EXPECT_EQ(fountain->_amountGiven->text(), "+" + std::to_string(c.gain));
    EXPECT_TRUE(fountain->_particles->isPlaying());
    // Once thrown (delay <= 0.2 s, then 0.3 s) each gem lies 0.7 to 1 times the force from the middle.
    RunSeconds(0.55);
    for (ExplosionGem* gem : Live<ExplosionGem>()) {
      // Distance from the middle in any direction, with one unit of tolerance: a force of 300
      // allows 209 to 301, a force of 500 allows 349 to 501.
      const float d = gem->_rectTransform->anchoredPosition().Length();
      EXPECT_GE(d, 0.7f * c.force - 1) << "a gain of " << c.gain;
      EXPECT_LE(d, c.force + 1) << "a gain of " << c.gain;
    }
    // The cases share one fountain, and gems left over from this one would be counted in the next.
    Settle();
    EXPECT_TRUE(Live<ExplosionGem>().empty()) << "every gem reached the counter and went";
  }
}

// The cases form one sequence on the same game object, so their order matters: each leaves the
// state from which the next event follows. The events are raised directly, without playing a run.
TEST_F(Fountain, ItPlaysOnlyWhileNoRunIsLive) {
  // The run's events, in order, and whether a gain of 20 then starts the fountain.
  const struct {
    Event<>* event;
    const char* name;
    bool plays;
  } cases[] = {{nullptr, "before the first move", true},
               {&game->OnGameStarted, "in a run", false},
               {&game->OnGamePaused, "paused", true},
               {&game->OnGameResumed, "resumed", false},
               {&game->OnGameEnded, "on the continue screen", true},
               {&game->OnRevive, "revived", false}};
  for (const auto& c : cases) {
    if (c.event) c.event->Raise();
    // The gain of 20 is well above the threshold, so a result of zero can only come from the state
    // of the run. Settle has removed the earlier gems by then.
    EXPECT_EQ(Gain(20) > 0, c.plays) << c.name;
    Settle();
  }
}

// Two ways to the end on one fountain: first a touch, which counts only after 0.3 s, then, after
// settling, no touch at all.
TEST_F(Fountain, ATouchDismissesItAfterAMomentAndItEndsByItself) {
  MultitouchResolver* fingers = MultitouchManager::script()->GetResolver();
  ASSERT_NE(fingers, nullptr);
  UIAnimationController& controller = *fountain->_animationController;
  Gain(20);
  EXPECT_TRUE(controller.IsShown());
  // Only the one frame inside Gain has passed since the fountain began, so this touch falls in the
  // time when touches are ignored.
  fingers->DispatchFingerDown(FingerData(0));
  EXPECT_TRUE(fountain->IsPlaying()) << "a touch in the first 0.3 s is the one that earned the gems";
  RunSeconds(0.35);
  fingers->DispatchFingerDown(FingerData(0));
  EXPECT_FALSE(fountain->IsPlaying());
  // The controller needs a frame to carry out the hide, even with a timing of zero.
  engine.Step();
  EXPECT_FALSE(controller.IsShown());
  EXPECT_EQ(fingers->onFingerDown.ListenerCount(), 0u) << "no longer listening";

  Settle();
  Gain(20);
  // Together with the frame in Gain this is just over 2.7 s, still before the end at 2.8 s; the
  // 0.2 s that follow pass it.
  RunSeconds(2.7);
  EXPECT_TRUE(controller.IsShown());
  RunSeconds(0.2);
  EXPECT_FALSE(fountain->IsPlaying());
  engine.Step();
  EXPECT_FALSE(controller.IsShown()) << "ended 2.8 s after it began";
}

// On a clock that starts with the first gain, the second comes at about 1 s. At 3 s the first
// fountain's 2.8 s are over but the second's last until about 3.8 s, so it must still play; at 4 s
// it must have ended.
TEST_F(Fountain, ANewGainStartsItOverWhileEarlierGemsFlyOn) {
  Gain(8);
  RunSeconds(1.0);
  const std::size_t before = Live<ExplosionGem>().size();
  ASSERT_EQ(before, 8u);
  EXPECT_EQ(Gain(6), 14) << "the first gems still fly";
  EXPECT_EQ(fountain->_amountGiven->text(), "+6");
  RunSeconds(2.0);  // past the first fountain's end
  EXPECT_TRUE(fountain->IsPlaying()) << "one fountain, timed from the last gain";
  EXPECT_TRUE(fountain->_animationController->IsShown());
  RunSeconds(1.0);
  EXPECT_FALSE(fountain->IsPlaying());
}

// --- Rings and the new-best celebration --------------------------------------------------------------

class Rings : public PickupFixture {
 protected:
  void SetUp() override {
    Object& canvas = AddCanvas();
    engine.RegisterTemplate("Ring", [](Object& root) {
      // Rings start with no size, so a size above zero shows that a ring has begun to grow.
      RectTransform::Ensure(root).SetSizeDelta({0, 0});
      root.AddComponent<Image>();
      root.AddComponent<HighscoreRing>();
    });
    ObjectRef o = engine.CreateObject("Rings", &canvas);
    RectTransform::Ensure(*o);
    spawner = &o->AddComponent<RingSpawner>();
    spawner->_highscoreRingTemplate = engine.LoadTemplate("Ring");
    spawner->darkColor = &dark;
    spawner->lightColor = &light;
    // The limit used when a ring finishes: the oldest is taken away only if more than this many
    // are out.
    spawner->destroyCount = 3;
    spawner->startRingExpandSpeed = spawner->ringExpandSpeed = 100;  // no ring finishes by itself
    spawner->startSpawnDelay = spawner->spawnDelay = 0.1f;
    engine.Step();
  }
  // Rings out after `n` have been sent.
  void Spawn(int n) {
    spawner->StartAnimation();
    // Runs frame by frame and stops as soon as the wanted number is out, with the spawner still
    // going. The cap of 256 frames (4 s) ends the loop if rings fail to appear; the callers then
    // assert the count.
    for (int frame = 0; frame < 256 && static_cast<int>(RingsOut().size()) < n; ++frame) engine.Step();
  }
  // The tests rely on the order of this list: the front is the oldest ring and the back the
  // newest.
  std::vector<HighscoreRing*> RingsOut() { return Live<HighscoreRing>(); }
  ColorSwatch dark{Color(0.2f, 0.1f, 0, 1)};
  ColorSwatch light{Color(1, 0.9f, 0.6f, 1)};
  RingSpawner* spawner = nullptr;
};

TEST_F(Rings, TheyAlternateDarkAndLightAndGrowToTheFullSize) {
  Spawn(3);
  std::vector<HighscoreRing*> rings = RingsOut();
  ASSERT_EQ(rings.size(), 3u);
  const Color expected[] = {dark.color, light.color, dark.color};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(rings[i]->_image->color(), expected[i]) << "ring " << i;
  // A ring on its own (the spawner would take a finished ring of its own away).
  ObjectRef lone = engine.Spawn(engine.LoadTemplate("Ring"), {}, {}, &spawner->object());
  HighscoreRing& ring = *lone->GetComponent<HighscoreRing>();
  int done = 0;
  ring.OnAnimationComplete.Subscribe(Owner::Process(), ListenerKey("d"), [&](HighscoreRing*) { ++done; });
  ring.Expand(0.5f, 10);  // the size argument is not used
  // Slightly longer than the 0.5 s given to Expand, so the growth has ended and the completion has
  // been raised, once.
  RunSeconds(0.55);
  EXPECT_EQ(ring._rectTransform->sizeDelta(), HighscoreRing::kExpandedSize);
  EXPECT_EQ(done, 1);
}

// With destroyCount at 3, five or four rings are too many and three are not, which pins the
// comparison as more than, not at least.
TEST_F(Rings, AFinishedRingRemovesTheOldestOnlyWhenTooManyAreOut) {
  const struct {
    int out;
    bool oldestGoes;
  } cases[] = {{5, true}, {4, true}, {3, false}};
  for (const auto& c : cases) {
    // Puts the shared spawner back to empty between cases: no new rings, the old ones destroyed,
    // its own list cleared of them, and a frame for the destruction to take effect. Otherwise
    // Spawn would count leftovers.
    spawner->StopAnimation();
    for (HighscoreRing* r : RingsOut()) Destroy(&r->object());
    spawner->_rings.clear();
    engine.Step();
    Spawn(c.out);
    ASSERT_EQ(static_cast<int>(RingsOut().size()), c.out);
    spawner->StopAnimation();  // hold the count still
    const Ref<HighscoreRing> oldest(RingsOut().front());
    // Called by hand, since at 100 s a ring does not finish during the test. It is the newest that
    // finishes, so the ring that goes is not the one that completed.
    RingsOut().back()->AnimationComplete();
    engine.Step();
    EXPECT_EQ(!oldest, c.oldestGoes) << c.out << " rings out";
  }
}

TEST_F(Rings, StoppingShrinksThemOneAfterAnother) {
  // The long growth from SetUp would leave hardly any size to shrink from, so the rings grow in 1
  // s here. The raised destroyCount keeps a finished ring from removing another.
  spawner->startRingExpandSpeed = spawner->ringExpandSpeed = 1;
  spawner->destroyCount = 10;
  Spawn(3);
  // The last ring has only just appeared; this frame gives it some size before the stop.
  engine.Step();
  spawner->StopAnimation();
  EXPECT_FALSE(spawner->IsSpawning());
  std::vector<HighscoreRing*> rings = RingsOut();
  ASSERT_EQ(rings.size(), 3u);
  std::vector<float> atStop;
  for (HighscoreRing* r : rings) atStop.push_back(r->_rectTransform->sizeDelta().x);
  ASSERT_GT(atStop[2], 0) << "every ring had begun to grow";
  RunSeconds(0.15);  // ring 0 shrinks at once, ring 1 after 0.1 s, ring 2 after 0.2 s
  EXPECT_LT(rings[0]->_rectTransform->sizeDelta().x, atStop[0]);
  EXPECT_LT(rings[1]->_rectTransform->sizeDelta().x, atStop[1]);
  EXPECT_EQ(rings[2]->_rectTransform->sizeDelta().x, atStop[2]) << "its turn has not come";
  RunSeconds(1.0);
  for (HighscoreRing* r : RingsOut()) EXPECT_EQ(r->_rectTransform->sizeDelta(), Vec2(0, 0));
  EXPECT_EQ(RingsOut().size(), 3u) << "no new rings after the stop";
}

class Celebration : public Rings {
 protected:
  void SetUp() override {
    // The base comes first because the effect is created under the spawner's object and refers to
    // the spawner.
    Rings::SetUp();
    ObjectRef o = engine.CreateObject("Effect", &spawner->object());
    ParticleSystem& p = o->AddComponent<ParticleSystem>();
    p.playOnAwake = false;
    ObjectRef banner = engine.CreateObject("NewBest", o.get());
    RectTransform::Ensure(*banner);
    UIShowHideAnimation& a = banner->AddComponent<UIShowHideAnimation>();
    a.SetTimingData(&instant);  // what is seen is when the show and hide begin
    a.SetHideTimingData(&instant);
    UIAnimationController& controller = o->AddComponent<UIAnimationController>();
    controller.showOnStart = false;
    controller.uiAnimations = {Ref<UIShowHideAnimation>(&a)};
    effect = &o->AddComponent<HighscoreEffect>();
    effect->timingData = &timing;
    effect->particles = Ref<ParticleSystem>(&p);
    effect->animationController = Ref<UIAnimationController>(&controller);
    effect->_ringSpawner = Ref<RingSpawner>(spawner);
    engine.Step();
  }
  // With a timing of 1 s the effect's fractions read directly as seconds: the show at 0.3 of it
  // comes after 0.3 s.
  AnimationTimingData timing{1.0f, 0};
  AnimationTimingData instant{0, 0};
  HighscoreEffect* effect = nullptr;
};

// The checks stand on both sides of each delay: 0.25 and 0.35 s around the show at 0.3 s, then
// 0.35 and 0.45 s after OhStop around the hide at 0.4 s. Particles and spawning answer to both
// calls at once.
TEST_F(Celebration, ParticlesAndRingsAtOnceTheAnimationAMomentLater) {
  effect->OhYeah();
  EXPECT_TRUE(effect->particles->isPlaying());
  EXPECT_TRUE(spawner->IsSpawning());
  EXPECT_FALSE(effect->animationController->IsShown());
  RunSeconds(0.25);
  EXPECT_FALSE(effect->animationController->IsShown());
  RunSeconds(0.1);  // 0.3 x the timing's second
  EXPECT_TRUE(effect->animationController->IsShown());

  effect->OhStop();
  EXPECT_FALSE(effect->particles->isPlaying());
  EXPECT_FALSE(spawner->IsSpawning());
  RunSeconds(0.35);
  EXPECT_TRUE(effect->animationController->IsShown()) << "it hides after 0.4 s";
  RunSeconds(0.1);
  EXPECT_FALSE(effect->animationController->IsShown());
}

TEST_F(Celebration, AStopBeforeTheAnimationKeepsItAway) {
  effect->OhYeah();
  RunSeconds(0.1);
  effect->OhStop();
  RunSeconds(0.5);
  EXPECT_FALSE(effect->animationController->IsShown());
}

// --- A duplicate skin part's worth -------------------------------------------------------------------

TEST(DuplicateGemWorth, AFifthOfThePriceRoundedDownOrNothingWithoutOne) {
  Engine engine;
  ObjectRef o = engine.CreateObject("Worth");
  Text& text = o->AddComponent<Text>();
  DuplicateGemAmount& worth = o->AddComponent<DuplicateGemAmount>();
  const struct {
    int cost;
    const char* shown;
  } cases[] = {{50, "+10"}, {7, "+1"}, {4, "+0"}, {0, "+0"}, {1000, "+200"}};
  for (const auto& c : cases) {
    // A fresh purchase per case. A price of 7 is worth 1 and a price of 4 is worth 0; the latter
    // is still written as "+0".
    RepeatPurchase purchase;
    purchase._price.SetAmount(c.cost);
    worth.UpdateText(&purchase);
    EXPECT_EQ(text.text(), c.shown) << "a price of " << c.cost;
  }
  // No purchase is different from a price of 0: the text becomes empty, which also clears what the
  // last case wrote.
  worth.UpdateText(nullptr);
  EXPECT_EQ(text.text(), "") << "a part without a purchase shows no worth";
}

}  // namespace
