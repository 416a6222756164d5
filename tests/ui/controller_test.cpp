// Controllers and state handlers: stagger order, one report per show or hide (also for empty
// lists), deactivation only after the last staggered hide, membership changes, and the trace.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "UiTestUtil.hpp"
#include "frame/Trace.hpp"
#include "ui/UIAnimationController.hpp"
#include "ui/UIAnimationStateHandler.hpp"
#include "ui/UIFadeAnimation.hpp"

using namespace plat;
using uitest::Counter;
using uitest::GraphicOf;

namespace {

class ControllerTest : public uitest::UiFixture {
 protected:
  // A controller on its own object with `n` faded elements below it, named "e0", "e1", ...
  UIAnimationController& Controller(int n, float stagger = 0.1f, const char* name = "Screen") {
    // The controller sits on a child of the canvas, and its elements are made below that child, so
    // switching this object off takes the whole screen with it.
    screen = engine->CreateObject(name, canvasObject.get());
    RectTransform::Ensure(*screen);
    UIAnimationController& c = screen->AddComponent<UIAnimationController>();
    // No show may start by itself in the first frame, because the tests count reports from their
    // own calls. ShowOnStartHidesInstantlyThenShows turns the flag back on before it runs a frame.
    c.showOnStart = false;
    c.staggerTime = stagger;
    // One test calls this helper several times. The pointers of the previous screen are dropped
    // here, while its objects stay in the scene and `shows` and `hides` keep what they have.
    elements.clear();
    for (int i = 0; i < n; ++i) {
      // The 0.3 s given here is the length that the waiting times in the tests are worked out
      // from.
      UIShowHideAnimation& a = Element("e" + std::to_string(i), 0.3f, 0, {}, {200, 100}, screen.get());
      // The fade makes progress measurable: tests read the alpha of the element's graphic, 1 when
      // shown and 0 when hidden.
      a.object().AddComponent<UIFadeAnimation>();
      // The element goes straight into the list, not through AddAnimation, so the controller's
      // counters do not move. Its place in the list decides its stagger.
      c.uiAnimations.emplace_back(&a);
      elements.push_back(&a);
    }
    return c;
  }
  // (element name, added delay) of every OnShow and OnHide, in order.
  void Record() {
    // Walks `elements`, so Controller() has to come first. Hides made to set up a test belong
    // before this call, or they end up in the log.
    for (UIShowHideAnimation* a : elements) {
      const std::string name = a->object().name();
      a->OnShow.Subscribe(
          Owner(token), ListenerKey("r"),
          [this, name](bool, float d, AnimationTimingData*, AnimationEasingData*) { shows.emplace_back(name, d); });
      a->OnHide.Subscribe(
          Owner(token), ListenerKey("r"),
          [this, name](bool, float d, AnimationTimingData*, AnimationEasingData*) { hides.emplace_back(name, d); });
    }
  }
  ObjectRef screen;
  // Plain pointers without ownership; the components belong to their objects and the entries hold
  // only while those exist.
  std::vector<UIShowHideAnimation*> elements;
  std::vector<std::pair<std::string, float>> shows, hides;
  LifetimeToken token;
};

using Calls = std::vector<std::pair<std::string, float>>;

// A failed ASSERT leaves this helper and not the calling test. Comparing the sizes first keeps the
// loop from reading past the end of `want`.
void ExpectCalls(const Calls& got, const Calls& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].first, want[i].first) << what << " #" << i;
    // Delays are float sums such as 0.05f + 2 * 0.1f, so they are compared with a small tolerance.
    EXPECT_NEAR(got[i].second, want[i].second, 1e-6) << what << " #" << i;
  }
}

TEST_F(ControllerTest, ShowsInListOrderAndHidesFromTheLastWithTheStagger) {
  UIAnimationController& c = Controller(3, 0.1f);
  c.showDelay = 0.05f;
  // Hidden one by one and before Record(), so the show has something to do and these hides stay
  // out of `hides`.
  for (UIShowHideAnimation* a : elements) a->Hide(true);
  Record();
  c.Show();
  ExpectCalls(shows, {{"e0", 0.05f}, {"e1", 0.15f}, {"e2", 0.25f}}, "show");
  // The last show ends at 0.25 + 0.3 = 0.55 s, so the hide starts from a settled screen.
  RunSeconds(1);
  c.Hide();
  // The hide counts its stagger from the end of the list and does not add showDelay: e2 gets 0,
  // not 0.05.
  ExpectCalls(hides, {{"e2", 0}, {"e1", 0.1f}, {"e0", 0.2f}}, "hide");
}

TEST_F(ControllerTest, ReportsEachShowAndHideOnceWhenTheLastElementIsDone) {
  for (int n : {0, 1, 3}) {
    for (bool instant : {true, false}) {
      const std::string what = std::to_string(n) + (instant ? " instant" : " animated");
      UIAnimationController& c = Controller(n, 0.1f, what.c_str());
      Counter shown, hidden;
      shown.Listen(c.OnShown);
      hidden.Listen(c.OnHidden);
      c.Hide(true);
      EXPECT_EQ(hidden.count, 1) << what << ": an instant hide reports during the call";
      EXPECT_FALSE(c.IsShown()) << what;

      c.Show(instant);
      // With nothing to wait for, an animated show of an empty list has to report inside the call,
      // just like an instant one.
      const bool waits = !instant && n > 0;
      EXPECT_EQ(shown.count, waits ? 0 : 1) << what;
      if (waits) {
        // Stops 0.05 s before the last element ends. For n = 3 it starts at 0.2 s and ends at 0.5
        // s, so the check falls at 0.45 s.
        RunSeconds(0.3 + 0.1 * (n - 1) - 0.05);
        EXPECT_EQ(shown.count, 0) << what << ": the last element is still on its way";
      }
      RunSeconds(1);
      EXPECT_EQ(shown.count, 1) << what;
      EXPECT_TRUE(c.IsShown()) << what;

      c.Hide(instant);
      // The setup hide already counted as 1, so 2 means that this hide reported during the call.
      EXPECT_EQ(hidden.count, waits ? 1 : 2) << what;
      RunSeconds(1);
      EXPECT_EQ(hidden.count, 2) << what;
      EXPECT_FALSE(c.IsShown()) << what;
      EXPECT_EQ(shown.count, 1) << what;
    }
  }
}

TEST_F(ControllerTest, HideOnHiddenWaitsForTheLastStaggeredElement) {
  UIAnimationController& c = Controller(3, 0.2f);
  c.hideOnHidden = true;
  Counter hidden;
  hidden.Listen(c.OnHidden);
  c.Hide();  // e2 at once, e1 after 0.2 s, e0 after 0.4 s; each fades for 0.3 s
  // At 0.35 s e2 is done (0 to 0.3), e1 is under way (0.2 to 0.5) and e0 still waits for 0.4 s.
  RunSeconds(0.35);
  EXPECT_FALSE(elements[2]->object().activeSelf()) << "the first element is done";
  EXPECT_TRUE(screen->activeSelf()) << "the others are still leaving";
  EXPECT_FLOAT_EQ(GraphicOf(*elements[0]).GetColor().a, 1) << "the last one has not begun";
  // At 0.55 s e0 is half way through its fade from 0.4 to 0.7 s. The bounds on its alpha are wide
  // because the easing decides the exact value.
  RunSeconds(0.2);
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_GT(GraphicOf(*elements[0]).GetColor().a, 0.3f);
  EXPECT_LT(GraphicOf(*elements[0]).GetColor().a, 0.9f) << "the last one is fading";
  EXPECT_EQ(hidden.count, 0);
  // Reaches 0.7 s, which is two staggers of 0.2 s plus one fade of 0.3 s.
  RunSeconds(0.15);
  EXPECT_EQ(hidden.count, 1);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_FLOAT_EQ(GraphicOf(*elements[0]).GetColor().a, 0);
  c.Show();
  EXPECT_TRUE(screen->activeSelf()) << "a show brings the screen back";
}

TEST_F(ControllerTest, ShowOnStartHidesInstantlyThenShows) {
  UIAnimationController& c = Controller(2, 0.1f);
  // Still in time, since no frame has run and the controller has not started.
  c.showOnStart = true;
  Counter shown, hidden;
  shown.Listen(c.OnShown);
  hidden.Listen(c.OnHidden);
  RunFrames(1);
  EXPECT_EQ(hidden.count, 1);
  EXPECT_EQ(shown.count, 0);
  EXPECT_TRUE(elements[0]->object().activeSelf());
  EXPECT_LT(GraphicOf(*elements[0]).GetColor().a, 0.1f) << "hidden first, then fading in";
  // e1 starts at 0.1 s and ends at 0.4 s; the frame already run gives a little room.
  RunSeconds(0.4);
  EXPECT_EQ(shown.count, 1);
  EXPECT_FLOAT_EQ(GraphicOf(*elements[1]).GetColor().a, 1);
}

TEST_F(ControllerTest, AddedAndRemovedElementsKeepTheCountsRight) {
  UIAnimationController& c = Controller(2, 0);
  // Kept out of the controller's list for now, and slower than the listed ones so that it can be
  // removed half way.
  UIShowHideAnimation& extra = Element("extra", 1.0f, 0, {}, {200, 100}, screen.get());
  for (UIShowHideAnimation* a : {elements[0], elements[1], &extra}) a->Hide(true);
  c.AddAnimation(elements[0]);
  EXPECT_EQ(c.AnimationCount(), 2) << "a listed element is not added twice";
  c.AddAnimation(&extra);
  EXPECT_EQ(c.AnimationCount(), 3);
  // Adding a hidden element counts it as a hide that is already done. e0 and e1 are in neither
  // number, because they were listed directly and hidden without the controller.
  EXPECT_EQ(c._hideAnimations, 1);
  EXPECT_EQ(c._hideAnimationsDone, 1);
  Counter shown;
  shown.Listen(c.OnShown);
  c.Show();  // the two listed ones take 0.3 s, the extra one 1 s
  RunSeconds(0.1);
  c.RemoveAnimation(&extra);
  EXPECT_EQ(c.AnimationCount(), 2);
  // Now at 0.35 s: the listed two ended at 0.3 s, while the removed one would have held the report
  // back until 1 s.
  RunSeconds(0.25);
  EXPECT_EQ(shown.count, 1) << "the removed element is no longer waited for";
  RunSeconds(1);
  EXPECT_TRUE(extra.IsShown());
  EXPECT_EQ(shown.count, 1);
  EXPECT_EQ(c._showAnimationsDone, 2) << "its own completion no longer counts";

  // Removing the last element still on its way completes the show at once.
  c.AddAnimation(&extra);
  c.Hide(true);
  // Five seconds keep `extra` on its way long after the other two end at 0.3 s, so its removal is
  // what completes the show.
  extra.SetTimingData(Timing(5));
  c.Show();
  RunSeconds(0.35);
  EXPECT_EQ(shown.count, 1);
  c.RemoveAnimation(&extra);
  EXPECT_EQ(shown.count, 2);
}

TEST_F(ControllerTest, TraceRecordsStartsAndCompletionsByControllerName) {
  // The process id in the name keeps test processes running side by side from writing to one file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("doorsnake-ui-trace-" + std::to_string(::getpid()) + ".jsonl");
  ASSERT_TRUE(Trace::Open(path.string()));
  UIAnimationController& c = Controller(2, 0.1f, "Pause");
  c.Show();
  RunSeconds(1);
  // An instant hide starts and finishes within the call, so the trace can be closed right after
  // it.
  c.Hide(true);
  Trace::Close();
  std::vector<std::string> got;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    ASSERT_EQ(j["controller"], "Pause");
    got.push_back(j["event"].get<std::string>() + " " + j["phase"].get<std::string>());
    EXPECT_TRUE(j.contains("frame"));
  }
  std::filesystem::remove(path);
  // Two lines for a call, start and done, even though the controller has two elements.
  EXPECT_EQ(got, (std::vector<std::string>{"Show start", "Show done", "Hide start", "Hide done"}));
}

class StateHandlerTest : public uitest::UiFixture {};

TEST_F(StateHandlerTest, ActivatesEveryStateStaggeredAndReportsOnce) {
  UIShowHideAnimation& a = Element("a");
  UIShowHideAnimation& b = Element("b");
  UIShowHideAnimation& c = Element("c");
  // `b` stays shown, so each of the three states below asks for a real change.
  a.Hide(true);
  c.Hide(true);
  ObjectRef o = engine->CreateObject("states", canvasObject.get());
  UIAnimationStateHandler& h = o->AddComponent<UIAnimationStateHandler>();
  h.activateOnStart = false;
  h.staggerTime = 0.1f;
  using S = UIAnimationState::ShowOrHide;
  h.uiAnimationStates = {{Ref<UIShowHideAnimation>(&a), S::Show},
                         {Ref<UIShowHideAnimation>(&b), S::Hide},
                         {Ref<UIShowHideAnimation>(&c), S::Show}};
  std::vector<std::pair<std::string, float>> calls;
  LifetimeToken token;
  for (UIShowHideAnimation* e : {&a, &b, &c}) {
    const std::string name = e->object().name();
    // One recorder serves both events, which puts shows and hides into a single order.
    auto rec = [&calls, name](bool, float d, AnimationTimingData*, AnimationEasingData*) {
      calls.emplace_back(name, d);
    };
    e->OnShow.Subscribe(Owner(token), ListenerKey("r"), rec);
    e->OnHide.Subscribe(Owner(token), ListenerKey("r"), rec);
  }
  Counter activated;
  activated.Listen(h.OnActivated);
  h.Activate();
  // The delay follows the position in the list whether the state shows or hides; hides are not
  // reversed as they are in the controller.
  ExpectCalls(calls, {{"a", 0}, {"b", 0.1f}, {"c", 0.2f}}, "states in list order");
  // `c` starts last, at 0.2 s, and its end falls between this check at 0.45 s and the next at 0.55
  // s.
  RunSeconds(0.45);
  EXPECT_EQ(activated.count, 0);
  RunSeconds(0.1);
  EXPECT_EQ(activated.count, 1);
  EXPECT_TRUE(a.IsShown());
  EXPECT_FALSE(b.IsShown());
  h.Activate(true);  // all already in their state: each reports at once
  EXPECT_EQ(activated.count, 2);
  RunSeconds(1);
  EXPECT_EQ(activated.count, 2) << "listeners are not stacked by repeated activations";

  h.RemoveAnimation(&b);
  EXPECT_EQ(h.AnimationStatesCount(), 2);
  h.AddAnimationState({Ref<UIShowHideAnimation>(&b), S::Show});
  EXPECT_EQ(h.AnimationStatesCount(), 3);
}

TEST_F(StateHandlerTest, AnEmptyHandlerReportsAtItsStart) {
  ObjectRef o = engine->CreateObject("states", canvasObject.get());
  UIAnimationStateHandler& h = o->AddComponent<UIAnimationStateHandler>();
  Counter activated;
  activated.Listen(h.OnActivated);
  // activateOnStart keeps its default here, so the first frame activates the handler, and a list
  // without states reports in that same frame.
  RunFrames(1);
  EXPECT_EQ(activated.count, 1);
}

}  // namespace
