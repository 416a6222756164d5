// One element's show and hide: completion timing, the clock it runs on, effect timing within the
// duration, every effect's end state, effects interrupting themselves, the lazy start, offsets and
// the built-in defaults when UISettings is missing.
#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../common/ScratchAssets.hpp"
#include "UiTestUtil.hpp"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "ui/AnimationInfo.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/SwatchColorFader.hpp"
#include "ui/UIColorFadeAnimation.hpp"
#include "ui/UIFadeAnimation.hpp"
#include "ui/UIResizeAnimation.hpp"
#include "ui/UIRotateAnimation.hpp"
#include "ui/UIScaleAnimation.hpp"
#include "ui/UISlideAnimation.hpp"

using namespace plat;
using uitest::Counter;
using uitest::GraphicOf;
using uitest::RectOf;

namespace {

// Adds nothing to UiFixture; it only groups the tests. A frame here lasts 1/64 s, so 32 frames
// make 0.5 s, and because 1/64 is an exact binary fraction, a sum of frames carries no rounding
// error to the boundary checks.
class ShowHideTest : public uitest::UiFixture {};

float Alpha(UIShowHideAnimation& a) { return GraphicOf(a).GetColor().a; }

TEST_F(ShowHideTest, ShowWithDelayAndDurationIsAtItsEndValueWhenBothHavePassed) {
  // The two numbers are the duration, then the delay: 0.3 s of fading after a 0.2 s wait, so the
  // show is due at 0.5 s, exactly frame 32.
  UIShowHideAnimation& a = Element("panel", 0.3f, 0.2f);
  a.object().AddComponent<UIFadeAnimation>();
  // Hiding first gives Show something to play, since a show on a shown element reports at once.
  // The counters are attached afterwards, so they count the show alone.
  a.Hide(true);
  ASSERT_FALSE(a.object().activeSelf());
  Counter shown, ended;
  shown.Listen(a.OnShown);
  ended.Listen(a.OnAnimationEnd);
  a.Show();
  EXPECT_TRUE(a.object().activeSelf());
  EXPECT_TRUE(a.IsAnimating());
  RunFrames(31);  // 0.484 s
  // At frame 31 the fade has run 0.484 - 0.2 = 0.284 s of its 0.3 s, so with linear easing alpha
  // is about 0.95. The two bounds catch a fade that finishes early as well as one that lags.
  EXPECT_LT(Alpha(a), 1.0f);
  EXPECT_GT(Alpha(a), 0.9f);
  EXPECT_EQ(shown.count, 0);
  RunFrames(1);  // 0.5 s
  EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
  EXPECT_EQ(shown.count, 1);
  EXPECT_EQ(ended.count, 1);
  EXPECT_FALSE(a.IsAnimating());
  EXPECT_TRUE(a.IsShown());
}

TEST_F(ShowHideTest, AddedDelayPostponesActivationAndCompletion) {
  // Timing 0.3 s after 0.1 s, called with 0.2 s more: done after 0.6 s (frame 38.4, so frame 39).
  UIShowHideAnimation& a = Element("panel", 0.3f, 0.1f);
  a.Hide(true);
  Counter shown;
  shown.Listen(a.OnShown);
  // Only the 0.2 s passed in the call holds back activation; the timing's own 0.1 s delay runs
  // with the object already active. Frame 12 is 0.1875 s and frame 13 is 0.203 s, hence the switch
  // between them.
  a.Show(false, 0.2f);
  EXPECT_FALSE(a.object().activeSelf()) << "activation waits for the added delay";
  RunFrames(12);
  EXPECT_FALSE(a.object().activeSelf());
  RunFrames(1);
  EXPECT_TRUE(a.object().activeSelf());
  // Thirteen frames have already run, so this brings the total to 38, or 0.594 s, the last frame
  // before the 0.6 s end.
  RunFrames(38 - 13);
  EXPECT_EQ(shown.count, 0);
  RunFrames(1);
  EXPECT_EQ(shown.count, 1);
}

// Interface animations and their completions run on real time; world faders on game time. A frame
// of 0.25 real seconds counts as 0.1 game seconds (the frame-time clamp).
class ClockTest : public uitest::UiFixture {
 protected:
  // With the step larger than the clamp, the two clocks drift apart by 0.15 s a frame, so
  // something driven by the wrong clock is visibly early or late.
  ClockTest() : UiFixture(EngineConfig{.fixedDt = 0.25, .maxFrameTime = 0.1}) {}
};

TEST_F(ClockTest, InterfaceRunsOnRealTimeAndWorldFadersOnGameTime) {
  UIShowHideAnimation& a = Element("panel", 0.3f, 0.2f);
  a.object().AddComponent<UIFadeAnimation>();
  a.Hide(true);
  Counter shown;
  shown.Listen(a.OnShown);

  ObjectRef plate = engine->CreateObject("plate");
  SpriteRenderer& sprite = plate->AddComponent<SpriteRenderer>();
  sprite.SetColor({0, 0, 0, 1});
  SwatchColorFader& fader = plate->AddComponent<SwatchColorFader>();
  fader.SetTimingData(Timing(0.3f, 0.2f));
  fader.SetEasingData(Easing(plat::Ease::Linear));
  ColorSwatch red({1, 0, 0, 1});

  a.Show();
  fader.FadeToSwatch(&red);
  // The panel's 0.2 + 0.3 s is over exactly now. The fader, with the same timing, has only reached
  // the end of its delay and so has not changed the colour yet.
  RunFrames(2);  // 0.5 real seconds, 0.2 game seconds
  EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
  EXPECT_EQ(shown.count, 1);
  EXPECT_EQ(sprite.color(), Color(0, 0, 0, 1)) << "the fader's delay has not passed in game time";
  // Five frames in total give 5 x 0.1 = 0.5 game seconds, which is the fader's delay plus its
  // duration.
  RunFrames(3);  // 0.5 game seconds
  EXPECT_EQ(sprite.color(), red.color);
}

TEST_F(ShowHideTest, ShowingAShownOrHidingAHiddenElementReportsAtOnceWithoutPlaying) {
  struct Case {
    const char* name;
    bool show;
    bool instant;
  };
  for (const Case c : {Case{"show shown", true, false}, Case{"show shown instantly", true, true},
                       Case{"hide hidden", false, false}, Case{"hide hidden instantly", false, true}}) {
    UIShowHideAnimation& a = Element(c.name);
    // A new element counts as shown, so only the hide cases need this preparation. It must come
    // before the subscriptions, or this hide would itself be counted.
    if (!c.show) a.Hide(true);
    int played = 0;
    Counter done;
    LifetimeToken token;
    // Serves both OnShow and OnHide, which pass the same arguments. These events set the effects
    // playing, so a count of zero means that no animation was asked for, while the completion
    // event must still arrive.
    auto count = [&](bool, float, AnimationTimingData*, AnimationEasingData*) { ++played; };
    a.OnShow.Subscribe(Owner(token), ListenerKey("p"), count);
    a.OnHide.Subscribe(Owner(token), ListenerKey("p"), count);
    done.Listen(c.show ? a.OnShown : a.OnHidden);
    if (c.show)
      a.Show(c.instant);
    else
      a.Hide(c.instant);
    EXPECT_EQ(played, 0) << c.name;
    // No frame has run since the call, so a completion put off to a later frame would leave this
    // at zero.
    EXPECT_EQ(done.count, 1) << c.name << ": reported during the call";
    EXPECT_EQ(a.IsShown(), c.show) << c.name;
    EXPECT_FALSE(a.IsAnimating()) << c.name;
  }
}

// Pure arithmetic on AnimationInfo, so it needs no engine or fixture. The delay is the timing
// delay plus the added delay plus range start x duration; the play time is the range's length x
// duration.
TEST(AnimationInfoTest, EffectsPlayTheirPartOfTheDurationAndMirrorItOnHide) {
  // The arguments are duration and then delay, so both last one second and the range fractions can
  // be read directly as seconds.
  AnimationTimingData second(1, 0), delayed(1, 0.25f);
  struct Case {
    const char* name;
    AnimationInfo info;
    float delay, time;
  };
  // After the range come the instant flag, the added delay, whether this is a hide, and whether a
  // hide flips the range. Flipping turns {s, e} into {1 - e, 1 - s}: {0, 0.2} becomes {0.8, 1},
  // giving delay 0.8 and time 0.2. With both delays, 0.25 + 0.1 + 0.5 = 0.85. Instant zeroes both
  // results, delays included, and a reversed range gets time 0 rather than a negative one.
  const Case cases[] = {
      {"whole show", AnimationInfo(&second, nullptr, {0, 1}, false, 0, false, true), 0, 1},
      {"late half of the show", AnimationInfo(&second, nullptr, {0.5f, 1}, false, 0, false, true), 0.5f, 0.5f},
      {"late half, hidden with flipping", AnimationInfo(&second, nullptr, {0.5f, 1}, false, 0, true, true), 0, 0.5f},
      {"late half, hidden without flipping", AnimationInfo(&second, nullptr, {0.5f, 1}, false, 0, true, false), 0.5f,
       0.5f},
      {"early fifth, hidden with flipping", AnimationInfo(&second, nullptr, {0, 0.2f}, false, 0, true, true), 0.8f,
       0.2f},
      {"timing delay and added delay", AnimationInfo(&delayed, nullptr, {0.5f, 1}, false, 0.1f, false, true), 0.85f,
       0.5f},
      {"instant", AnimationInfo(&delayed, nullptr, {0.5f, 1}, true, 0.1f, false, true), 0, 0},
      {"reversed range plays nothing", AnimationInfo(&second, nullptr, {0.8f, 0.2f}, false, 0, false, true), 0.8f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.info.GetDelay(), c.delay) << c.name;
    EXPECT_FLOAT_EQ(c.info.GetAnimationTime(), c.time) << c.name;
  }
}

TEST_F(ShowHideTest, AnEffectOnTheLateHalfOfTheRangeWaitsOnShowAndLeavesFirstOnHide) {
  UIShowHideAnimation& a = Element("panel", 1.0f);
  // The fade fills only 0.5 to 1 s of the show. The checks below fall at 0.5, 0.75 and 1 s, the
  // start, middle and end of that part.
  a.object().AddComponent<UIFadeAnimation>().timeRange = {0.5f, 1};
  a.Hide(true);
  a.Show();
  RunFrames(32);
  EXPECT_FLOAT_EQ(Alpha(a), 0) << "nothing before half the show";
  RunFrames(16);
  EXPECT_NEAR(Alpha(a), 0.5f, 1e-5);
  RunFrames(16);
  EXPECT_FLOAT_EQ(Alpha(a), 1);
  a.Hide();
  RunFrames(16);
  EXPECT_NEAR(Alpha(a), 0.5f, 1e-5) << "flipped: the fade plays in the first half of the hide";
  RunFrames(16);
  EXPECT_FLOAT_EQ(Alpha(a), 0);
  EXPECT_TRUE(a.object().activeSelf()) << "the hide itself lasts the whole second";
  // The fade is over at 0.5 s, but deactivation waits for the element's own duration and not for
  // its last effect, so another 32 frames are needed.
  RunFrames(32);
  EXPECT_FALSE(a.object().activeSelf());
}

// Every effect kind, instantly and animated, ends on its shown and hidden values.
TEST_F(ShowHideTest, EveryEffectKindEndsOnItsShownAndHiddenValues) {
  // Blue is half transparent so that the colour fade is checked on the alpha channel too, not only
  // on red, green and blue.
  ColorSwatch red({1, 0, 0, 1}), blue({0, 0, 1, 0.5f});
  // One row of the table: how to attach and configure an effect, how to read what it changes as a
  // flat list of floats, and the lists expected at both ends. A common list type lets one
  // comparison serve effects that change a colour, a size, an angle or a position.
  struct Kind {
    const char* name;
    std::function<void(UIShowHideAnimation&)> add;
    std::function<std::vector<float>(UIShowHideAnimation&)> read;
    std::vector<float> shown, hidden;
  };
  auto vec2 = [](Vec2 v) { return std::vector<float>{v.x, v.y}; };
  auto vec3 = [](Vec3 v) { return std::vector<float>{v.x, v.y, v.z}; };
  const std::vector<Kind> kinds = {
      {"fade",
       [](UIShowHideAnimation& a) {
         // Limits away from 0 and 1 show that the configured values are used and not the ends of
         // the alpha scale.
         auto& f = a.object().AddComponent<UIFadeAnimation>();
         f.minAlpha = 0.1f;
         f.maxAlpha = 0.9f;
       },
       [](UIShowHideAnimation& a) { return std::vector<float>{GraphicOf(a).GetColor().a}; },
       {0.9f},
       {0.1f}},
      {"colour fade",
       [&](UIShowHideAnimation& a) {
         auto& f = a.object().AddComponent<UIColorFadeAnimation>();
         f.showSwatch = &red;
         f.hideSwatch = &blue;
       },
       [](UIShowHideAnimation& a) {
         const Color c = GraphicOf(a).GetColor();
         return std::vector<float>{c.r, c.g, c.b, c.a};
       },
       {1, 0, 0, 1},
       {0, 0, 1, 0.5f}},
      {"resize",
       [](UIShowHideAnimation& a) {
         // These sizes are absolute values, unlike the slide's offset and the rotation's amount,
         // which are added to the home value.
         auto& r = a.object().AddComponent<UIResizeAnimation>();
         r.showSize = {300, 150};
         r.hideSize = {10, 5};
       },
       [&](UIShowHideAnimation& a) { return vec2(RectOf(a).sizeDelta()); },
       {300, 150},
       {10, 5}},
      {"rotate",
       [](UIShowHideAnimation& a) {
         // A home angle other than zero shows that the hide amount is added to it: 10 + 90 = 100.
         // Showing must return to 10, not to 0.
         a.transform().SetLocalEulerAngles({0, 0, 10});
         auto& r = a.object().AddComponent<UIRotateAnimation>();
         // Equal lower and upper limits leave the random draw a single outcome, so the hidden
         // angle can be stated in the table.
         r.minHideRotateAmount = {0, 0, 90};
         r.maxHideRotateAmount = {0, 0, 90};
       },
       [&](UIShowHideAnimation& a) { return vec3(a.transform().localEulerAngles()); },
       {0, 0, 10},
       {0, 0, 100}},
      {"scale",
       [](UIShowHideAnimation& a) {
         auto& s = a.object().AddComponent<UIScaleAnimation>();
         s.scale = 1.5f;
         s.hideScale = 0.25f;
       },
       [&](UIShowHideAnimation& a) { return vec3(a.transform().localScale()); },
       {1.5f, 1.5f, 1.5f},
       {0.25f, 0.25f, 0.25f}},
      {"slide",
       [](UIShowHideAnimation& a) {
         // The hidden position is home plus offset: (50, 60) + (0, -300) = (50, -240).
         a.object().AddComponent<UISlideAnimation>().hideOffset = {0, -300};
       },
       [&](UIShowHideAnimation& a) { return vec2(RectOf(a).anchoredPosition()); },
       {50, 60},
       {50, -240}},
  };
  auto expectNear = [](const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
    // A failed ASSERT returns from this lambda only, which is enough to keep the loop below from
    // indexing past the shorter list; the test then goes on with the next check.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << what << " [" << i << "]";
  };
  for (const Kind& k : kinds) {
    for (bool instant : {true, false}) {
      const std::string what = std::string(k.name) + (instant ? ", instant" : ", animated");
      // A fresh element for each pass keeps one effect, or one mode, from leaving values behind
      // for the next.
      UIShowHideAnimation& a = Element(what, 0.3f, 0, {50, 60});
      k.add(a);
      a.Hide(instant);  // before the element's start: the effects take their home values first
      if (!instant) {
        EXPECT_TRUE(a.object().activeSelf()) << what << ": visible while it leaves";
        RunSeconds(0.3);
      }
      expectNear(k.read(a), k.hidden, what + ", hidden");
      EXPECT_FALSE(a.object().activeSelf()) << what;
      // The show uses the same mode as the hide, and it starts from the hidden state just checked,
      // so reaching the shown values proves the way back as well.
      a.Show(instant);
      if (!instant) RunSeconds(0.3);
      expectNear(k.read(a), k.shown, what + ", shown");
      EXPECT_TRUE(a.object().activeSelf()) << what;
    }
  }
}

TEST_F(ShowHideTest, RotateDrawsEachAxisBetweenItsLimits) {
  UIShowHideAnimation& a = Element("spinner");
  auto& r = a.object().AddComponent<UIRotateAnimation>();
  r.minHideRotateAmount = {-10, 0, 20};
  r.maxHideRotateAmount = {10, 40, 60};
  // The scripted fractions are 0, 0.5 and 1, one per axis: x = -10 + 0 x 20 = -10, y = 0 + 0.5 x
  // 40 = 20, z = 20 + 1 x 40 = 60. Different ranges and fractions make a swapped axis or draw
  // order show up in the result.
  EngineRandom().SetSource(
      std::make_unique<ScriptedRandomSource>(std::initializer_list<float>{0, 0.5f, 1}, std::initializer_list<int>{}));
  a.Hide(true);
  // The draw happened during the hide, so the script has done its work. The generator is reached
  // through a global accessor, and a script left in place could feed later code that draws
  // numbers.
  EngineRandom().SetSource(nullptr);
  EXPECT_EQ(a.transform().localEulerAngles(), Vec3(-10, 20, 60)) << "x, then y, then z";
}

TEST_F(ShowHideTest, SlideFromAnEdgeHidesJustOffTheCanvas) {
  // The canvas is 1080 x 1920 units; the element 200 x 100 at (30, 40).
  struct Case {
    UISlideAnimation::Edge edge;
    Vec2 offset;
  };
  // An offset is half the canvas plus the element's full size along that axis: 1080 / 2 + 200 =
  // 740 and 1920 / 2 + 100 = 1060. The home position does not enter it; the left case ends at x =
  // 30 - 740 = -710.
  const Case cases[] = {{UISlideAnimation::Edge::LEFT, {-740, 0}},
                        {UISlideAnimation::Edge::RIGHT, {740, 0}},
                        {UISlideAnimation::Edge::TOP, {0, 1060}},
                        {UISlideAnimation::Edge::BOTTOM, {0, -1060}}};
  for (const Case& c : cases) {
    UIShowHideAnimation& a = Element("slider", 0.3f, 0, {30, 40}, {200, 100});
    auto& slide = a.object().AddComponent<UISlideAnimation>();
    // With this set, the effect works out hideOffset itself from the chosen edge, so the offset is
    // read only after the hide below.
    slide.slideInFromEdge = true;
    slide.edge = c.edge;
    a.Hide(true);
    EXPECT_EQ(slide.hideOffset, c.offset) << static_cast<int>(c.edge);
    EXPECT_EQ(RectOf(a).anchoredPosition(), Vec2(30, 40) + c.offset) << static_cast<int>(c.edge);
    EXPECT_EQ(slide.GetHidePosition(), Vec2(30, 40) + c.offset);
    // The hidden position follows the home: with the home at the origin it equals the offset,
    // which itself stays as it was.
    slide.SetNewStartAnchoredPosition({0, 0});
    EXPECT_EQ(slide.GetHidePosition(), c.offset);
  }
}

// Each effect replaces its own earlier tween, so an interrupted show or hide ends on the newest
// call's values; effects sharing one node never stop each other.
TEST_F(ShowHideTest, InterruptedAnimationsEndOnTheNewestCall) {
  // A script of calls that interrupt each other, and the state the last call asks for. The fixture
  // is passed in so that a script can run frames between its calls.
  struct Case {
    const char* name;
    std::function<void(ShowHideTest&, UIShowHideAnimation&)> play;
    bool shown;
  };
  const Case cases[] = {
      {"show during a hide whose fade has not begun",
       [](ShowHideTest& t, UIShowHideAnimation& a) {
         a.Hide();  // flipped: the early-half fade waits half the hide
         // 16 frames are 0.25 s, and the flipped fade would begin at 0.5 s. The show must drop
         // this waiting tween, or it would fade the element out later.
         t.RunFrames(16);
         a.Show();
       },
       true},
      {"instant hide while a show's fade still waits",
       [](ShowHideTest& t, UIShowHideAnimation& a) {
         a.Hide(true);
         // The added delay keeps the element inactive for 0.5 s, and only 0.125 s pass before the
         // next hide, so what has to be cancelled is a show that has not visibly begun.
         a.Show(false, 0.5f);
         t.RunFrames(8);
         a.Hide(true);
       },
       false},
      {"instant show during a hide",
       [](ShowHideTest& t, UIShowHideAnimation& a) {
         a.Hide();
         // 40 frames are 0.625 s, past the 0.5 s at which the flipped fade begins, so here the
         // instant show cuts into a fade that is already moving.
         t.RunFrames(40);
         a.Show(true);
       },
       true},
      {"hide during a show",
       [](ShowHideTest& t, UIShowHideAnimation& a) {
         a.Hide(true);
         a.Show();
         // At 0.3125 s all three effects are partway, so the hide has to take over from values in
         // between.
         t.RunFrames(20);
         a.Hide();
       },
       false},
  };
  for (const Case& c : cases) {
    UIShowHideAnimation& a = Element(c.name, 1.0f, 0, {0, 100});
    a.object().AddComponent<UIFadeAnimation>().timeRange = {0, 0.5f};
    a.object().AddComponent<UIResizeAnimation>().showSize = {200, 100};
    a.object().AddComponent<UISlideAnimation>().hideOffset = {0, -400};
    c.play(*this, a);
    // Longer than the slowest script needs, 0.5 s of delay plus 1 s of playing, so that a tween
    // which wrongly survived has time to spoil the end values.
    RunSeconds(2);
    EXPECT_EQ(a.IsShown(), c.shown) << c.name;
    EXPECT_EQ(a.object().activeSelf(), c.shown) << c.name;
    EXPECT_FLOAT_EQ(Alpha(a), c.shown ? 1.0f : 0.0f) << c.name;
    EXPECT_EQ(RectOf(a).sizeDelta(), c.shown ? Vec2(200, 100) : Vec2(0, 0)) << c.name;
    EXPECT_EQ(RectOf(a).anchoredPosition(), c.shown ? Vec2(0, 100) : Vec2(0, -300))
        << c.name << ": the resize must not have stopped the slide";
  }
}

// A start-hidden element asked to show before its own start step ran (a controller or another
// screen that started first) stays shown: the start logic runs first, then the call.
TEST_F(ShowHideTest, CallsBeforeTheElementsStartAreNotUndoneByIt) {
  struct Case {
    const char* name;
    std::function<void(UIShowHideAnimation&)> call;
  };
  const Case cases[] = {
      {"Show", [](UIShowHideAnimation& a) { a.Show(); }},
      {"ShowNextFrame", [](UIShowHideAnimation& a) { a.ShowNextFrame(); }},
      {"instant Show", [](UIShowHideAnimation& a) { a.Show(true); }},
  };
  for (const Case& c : cases) {
    UIShowHideAnimation& a = Element(c.name, 0.3f, 0, {0, 100});
    // No frame has run yet, so the start step is still ahead and will find this setting. Were it
    // to run after the call, it would hide the element again.
    a.startHidden = true;
    a.object().AddComponent<UIFadeAnimation>();
    a.object().AddComponent<UISlideAnimation>().hideOffset = {0, -500};
    EXPECT_FALSE(a.IsShown()) << c.name << ": start-hidden counts as hidden before its start";
    Counter shown;
    shown.Listen(a.OnShown);
    // The call brings the start logic forward. The effects record their home values there before
    // anything moves them; a home read after the hide would be (0, -400) and not (0, 100).
    c.call(a);
    RunSeconds(0.5);
    EXPECT_TRUE(a.HasStarted()) << c.name;
    EXPECT_TRUE(a.IsShown()) << c.name;
    EXPECT_TRUE(a.object().activeSelf()) << c.name;
    EXPECT_FLOAT_EQ(Alpha(a), 1) << c.name;
    EXPECT_EQ(RectOf(a).anchoredPosition(), Vec2(0, 100)) << c.name << ": the slide's home is where it was placed";
    EXPECT_EQ(shown.count, 1) << c.name;
  }
}

TEST_F(ShowHideTest, StartHiddenElementIsHiddenAndInactiveFromItsStart) {
  UIShowHideAnimation& a = Element("hint", 0.3f, 0, {0, 100});
  a.startHidden = true;
  a.object().AddComponent<UIFadeAnimation>();
  // The first frame runs the start step, which hides the element without a call from outside. The
  // home must still be the placed position.
  RunFrames(1);
  EXPECT_FALSE(a.object().activeSelf());
  EXPECT_FALSE(a.IsShown());
  EXPECT_FLOAT_EQ(Alpha(a), 0);
  EXPECT_EQ(a.GetStartPosition(), Vec2(0, 100));
}

TEST_F(ShowHideTest, AuthoredStartHiddenElementLooksHiddenFromItsCreation) {
  // Authored content has its settings before the creation step (here: made while inactive).
  ObjectRef o = engine->CreateObject("hint", canvasObject.get());
  // Components added to an inactive object wait with their creation step. Switching it off has to
  // come before they are added, and startHidden has to be set before it is switched on again.
  o->SetActive(false);
  RectTransform::Ensure(*o).SetAnchoredPosition({0, 100});
  o->AddComponent<Image>();
  UIShowHideAnimation& a = o->AddComponent<UIShowHideAnimation>();
  a.startHidden = true;
  o->AddComponent<UIFadeAnimation>();
  // The child shows that hiding the parent during creation does not cut the creation pass short:
  // it needs an active parent to get its own creation step.
  ObjectRef child = engine->CreateObject("label", o.get());
  child->AddComponent<Image>();
  o->SetActive(true);  // creation steps run now
  EXPECT_FLOAT_EQ(Alpha(a), 0) << "hidden before the first frame is drawn";
  EXPECT_TRUE(child->GetComponent<Image>()->HasCreated()) << "the element's tree was still created";
  RunFrames(1);
  EXPECT_FALSE(o->activeSelf()) << "switched off at its start";
  a.Show();
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(Alpha(a), 1);
  EXPECT_EQ(RectOf(a).anchoredPosition(), Vec2(0, 100));
}

TEST_F(ShowHideTest, FadeChildrenFadesEveryGraphicBelowIncludingInactiveOnes) {
  UIShowHideAnimation& a = Element("panel");
  a.object().AddComponent<UIFadeAnimation>().fadeChildren = true;
  ObjectRef icon = engine->CreateObject("icon", &a.object());
  Image& iconImage = icon->AddComponent<Image>();
  ObjectRef badge = engine->CreateObject("badge", &a.object());
  Image& badgeImage = badge->AddComponent<Image>();
  // Switched off so that the fade has to look beyond active children. Skipping this one would
  // leave it at its old alpha when it is switched on again.
  badge->SetActive(false);
  a.Hide();
  RunSeconds(0.3);
  for (Graphic* g : std::vector<Graphic*>{&GraphicOf(a), &iconImage, &badgeImage}) EXPECT_FLOAT_EQ(g->GetColor().a, 0);
  // The hide above was animated and this show is instant, so both paths have to reach the
  // children.
  a.Show(true);
  for (Graphic* g : std::vector<Graphic*>{&GraphicOf(a), &iconImage, &badgeImage}) EXPECT_FLOAT_EQ(g->GetColor().a, 1);
}

TEST_F(ShowHideTest, ALaterCallReplacesAPendingShowNextFrame) {
  UIShowHideAnimation& a = Element("hint");
  a.Hide(true);
  Counter shown;
  shown.Listen(a.OnShown);
  a.ShowNextFrame();
  EXPECT_TRUE(a.object().activeSelf()) << "active at once";
  // The pending show must be cancelled as well as the element switched off, or the next frame
  // would show it after all. 30 frames give such a leftover call time to be counted.
  a.Hide(true);
  RunFrames(30);
  EXPECT_EQ(shown.count, 0);
  EXPECT_FALSE(a.IsShown());
  EXPECT_FALSE(a.object().activeSelf());
}

TEST_F(ShowHideTest, OffsetsMoveTheHomeAndTheElementWhenItIsAtRest) {
  UIShowHideAnimation& a = Element("marker", 0.3f, 0, {10, 10});
  a.SetOffset({5, 0});
  EXPECT_EQ(RectOf(a).anchoredPosition(), Vec2(15, 10));
  EXPECT_EQ(a.GetStartPosition(), Vec2(15, 10));
  // A new offset replaces the earlier one and does not add to it: 10 + 8 = 18, not 15 + 8 = 23.
  a.SetOffset({8, 2});
  EXPECT_EQ(RectOf(a).anchoredPosition(), Vec2(18, 12));
  // Started but given no frames, so the element is animating while still at (18, 12). The next
  // offset therefore changes only the home.
  a.Hide();
  a.SetOffset({0, 0});
  EXPECT_EQ(a.GetStartPosition(), Vec2(10, 10));
  EXPECT_EQ(RectOf(a).anchoredPosition(), Vec2(18, 12)) << "an animating element is left where it is";
  RectOf(a).SetAnchoredPosition({40, 40});
  // Takes the current position as the new home, which is how code that moves the element directly
  // keeps later shows from returning it to the old place.
  a.SetStartPositionToCurrentPosition();
  EXPECT_EQ(a.GetStartPosition(), Vec2(40, 40));
}

TEST_F(ShowHideTest, KillTweensStopsEveryEffectWhereItIs) {
  UIShowHideAnimation& a = Element("panel", 1.0f);
  a.object().AddComponent<UIFadeAnimation>();
  a.object().AddComponent<UIScaleAnimation>();
  a.Hide(true);
  a.Show();
  RunFrames(32);
  a.KillTweens();
  EXPECT_TRUE(a._tweens.empty());
  // Alpha and scale are copied before more time passes. The 64 frames that follow would be enough
  // to finish the show if a tween were still running.
  const float alpha = Alpha(a);
  const Vec3 scale = a.transform().localScale();
  RunFrames(64);
  EXPECT_FLOAT_EQ(Alpha(a), alpha);
  EXPECT_EQ(a.transform().localScale(), scale);
  // Shows that the kill came halfway, at 0.5 s of 1 s. Without it, a fade that never started would
  // also pass the checks that nothing moves.
  EXPECT_NEAR(alpha, 0.5f, 1e-5);
}

TEST_F(ShowHideTest, DebugLogsTheHideAndTheTweenSetUp) {
  UIShowHideAnimation& a = Element("panel", 0.3f, 0.2f);
  a.debug = true;
  a.object().AddComponent<UISlideAnimation>();
  LogCapture log;
  a.Hide();
  EXPECT_TRUE(log.Contains("Firing hide animation events for panel instant? False"));
  EXPECT_TRUE(log.Contains("Setting up tween, delay is: 0.2"));
  // The hide is still in progress, so the show has a slide tween to replace and logs its removal.
  a.Show();
  EXPECT_TRUE(log.Contains("Killing tween"));
  // Lets the show finish, 0.2 + 0.3 s, so that the hides below start from a settled element. The
  // log is then cleared to make the last message come from the repeated hide.
  RunSeconds(1);
  a.Hide(true);
  log.Clear();
  a.Hide();
  EXPECT_TRUE(log.Contains("it was hidden."));
}

// Without a UISettings asset the built-in defaults serve, and the problem is logged once.
class MissingSettingsTest : public uitest::UiFixture {
 protected:
  // The scratch assets must be in place before the reload, because the reload makes the interface
  // look its settings up again, this time without finding any.
  void SetUp() override {
    scratch.emplace("ui-nosettings");
    UI::Reload();
  }
  void TearDown() override {
    // The reverse needs the same care: the scratch assets go first, so that the reload does not
    // leave later tests with the missing settings.
    scratch.reset();
    UI::Reload();
  }
  // Optional so that its lifetime can be ended inside TearDown, ahead of the reload, and not only
  // when the fixture is destroyed.
  std::optional<ScratchAssets> scratch;
};

TEST_F(MissingSettingsTest, BuiltInDefaultsServeAndTheErrorIsLoggedOnce) {
  // Capturing starts before the element is made, so an error logged by the earliest settings
  // lookup is included in the count.
  LogCapture log;
  UIShowHideAnimation& a = Element("panel");
  // Clears the timing and easing the helper gave the element, for both directions, so that the
  // getters have to fall back on the defaults.
  a._timingData = nullptr;
  a._hideTimingData = nullptr;
  a._easingData = nullptr;
  a._hideEasingData = nullptr;
  a.object().AddComponent<UIFadeAnimation>();
  EXPECT_FLOAT_EQ(a.GetTimingData()->time(), 0.3f);
  EXPECT_FLOAT_EQ(a.GetTimingData()->delay, 0);
  EXPECT_FLOAT_EQ(a.GetHideTimingData()->time(), 0.3f);
  EXPECT_EQ(a.GetEasingData()->ease, plat::Ease::OutQuad);
  EXPECT_EQ(a.GetHideEasingData()->ease, plat::Ease::InQuad);
  Counter hidden, shown;
  hidden.Listen(a.OnHidden);
  shown.Listen(a.OnShown);
  a.Hide();
  // 19 frames are 0.297 s and 20 are 0.3125 s, so completion falls on the first frame at or past
  // the default 0.3 s.
  RunFrames(19);
  EXPECT_EQ(hidden.count, 0);
  RunFrames(1);  // 0.3 s is frame 19.2
  EXPECT_EQ(hidden.count, 1);
  a.Show();
  RunFrames(20);
  EXPECT_EQ(shown.count, 1);
  EXPECT_FLOAT_EQ(Alpha(a), 1);
  // Four getters, a hide and a show have all needed settings by now, yet the error may appear only
  // once.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring("UISettings"));
}

}  // namespace
