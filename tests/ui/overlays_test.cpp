// Overlays: the queue (one at a time, never stalled, never holding dead copies), the stack and its
// drawing orders, single-instance refusal, closing with and without close animations, the opening
// button, nested sorters, the camera cache, and the settings overlay of the game end to end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceTestUtil.hpp"
#include "content/Catalogue.hpp"
#include "content/ControlSchemesContent.hpp"
#include "content/InterfaceContent.hpp"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "services/analytics/AnalyticsManager.hpp"
#include "snake/ControlSchemes.hpp"
#include "ui/BasicToast.hpp"
#include "ui/ButtonMethodCaller.hpp"
#include "ui/ButtonOpenOverlay.hpp"
#include "ui/CameraUtils.hpp"
#include "ui/CloseOverlayButton.hpp"
#include "ui/ErrorOverlay.hpp"
#include "ui/LayerSortingOrder.hpp"
#include "ui/OverlayAnimationHandler.hpp"
#include "ui/OverlayManager.hpp"
#include "ui/OverlayScaleAnimation.hpp"
#include "ui/SettingsOverlay.hpp"
#include "ui/ToastManager.hpp"
#include "ui/ToggleButtonMethodCaller.hpp"
#include "ui/UIOverlayAnimation.hpp"

using namespace plat;
using interfacetest::InterfaceFixture;

// Drives overlays through OverlayManager and checks when they open, close, wait and disappear.
// Small overlay classes are built in code by BuildOverlay, whose Closing value picks the parts
// that decide how a copy ends, and the first fixture registers them as templates for its manager.
// The second fixture uses the game's own content instead and works it by clicking buttons by name.
// Opening and clicks take effect when frames run, so the tests alternate between calls and
// RunFrames or RunSeconds. References held in Ref turn empty when their overlay is destroyed,
// which is how the tests see the end of one.
class PanelOverlay : public Overlay {};
class OtherOverlay : public Overlay {};
class SingleOverlay : public Overlay {
 public:
  // Makes the manager refuse a second copy while one is visible; the other two test classes leave
  // the setting alone.
  SingleOverlay() { multipleInstancesAllowed = false; }
};

namespace {

// How a test overlay ends: what its root carries for closing.
enum class Closing { NoHandler, HandlerOnly, OpenAnimationOnly, ControllerlessAnimation, ScaleAnimation };

// A full-screen overlay: a canvas sorted by the manager, a panel, and a close button named "Close".
template <class T>
void BuildOverlay(Object& root, Closing closing) {
  // Anchors at opposite corners with a size delta of zero stretch the root over its whole parent.
  RectTransform& rect = RectTransform::Ensure(root);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  root.AddComponent<Canvas>();
  root.AddComponent<LayerSortingOrder>().sortingLayer = "UI";
  // For NoHandler the root has nothing that could wait for animations, so a closed overlay goes at
  // once.
  if (closing != Closing::NoHandler) root.AddComponent<OverlayAnimationHandler>();
  root.AddComponent<T>();
  ObjectRef panel = CreateObject("Panel", &root);
  RectTransform::Ensure(*panel).SetSizeDelta({600, 600});
  // An OPEN animation alone must not delay the destruction after closing, which is why
  // OpenAnimationOnly exists as a case of its own.
  if (closing == Closing::ScaleAnimation || closing == Closing::OpenAnimationOnly) {
    OverlayScaleAnimation& open = panel->AddComponent<OverlayScaleAnimation>();
    open.animationType = OverlayAnimation::AnimationType::OPEN;
    open.animationTime = 0.25f;
  }
  // A second component of the same class on the same panel; animationType alone separates the
  // closing animation from the opening one.
  if (closing == Closing::ScaleAnimation) {
    OverlayScaleAnimation& close = panel->AddComponent<OverlayScaleAnimation>();
    close.animationType = OverlayAnimation::AnimationType::CLOSE;
    close.animationTime = 0.2f;
  }
  // This animation is of the CLOSE kind, but its controller is left unset, so it has nothing to
  // play and must not keep the overlay alive.
  if (closing == Closing::ControllerlessAnimation)
    panel->AddComponent<UIOverlayAnimation>().animationType = OverlayAnimation::AnimationType::CLOSE;
  // Every overlay built here gives its button the same name, so a click on "Close" has several
  // candidates when overlays are stacked.
  ObjectRef close = CreateObject("Close", panel.get());
  RectTransform::Ensure(*close).SetSizeDelta({100, 100});
  close->AddComponent<Image>();
  close->AddComponent<CloseOverlayButton>();
}

class OverlaysTest : public InterfaceFixture {
 public:
  // The builder of the OverlayManager template loads the three overlay templates by name, so they
  // are registered before it, and the manager is requested last.
  OverlaysTest() {
    engine.RegisterTemplate("PanelOverlay", [](Object& r) { BuildOverlay<PanelOverlay>(r, Closing::ScaleAnimation); });
    engine.RegisterTemplate("OtherOverlay", [](Object& r) { BuildOverlay<OtherOverlay>(r, Closing::ScaleAnimation); });
    engine.RegisterTemplate("SingleOverlay", [](Object& r) { BuildOverlay<SingleOverlay>(r, Closing::NoHandler); });
    engine.RegisterTemplate("OverlayManager", [](Object& root) {
      Engine& e = Engine::Current();
      // CreateAndAddOverlay<T> finds its template through this list. A class that is not in it,
      // such as ErrorOverlay in this fixture, yields null and a logged message.
      root.AddComponent<OverlayManager>()._overlays = {
          OverlayManager::OverlayTemplate::Of<PanelOverlay>(e.LoadTemplate("PanelOverlay")),
          OverlayManager::OverlayTemplate::Of<OtherOverlay>(e.LoadTemplate("OtherOverlay")),
          OverlayManager::OverlayTemplate::Of<SingleOverlay>(e.LoadTemplate("SingleOverlay")),
      };
    });
    manager = OverlayManager::script();
  }

  // Records "<name> open" / "<name> close" for an overlay's animation events.
  void Trace(Overlay& o, const std::string& name) {
    // The lambda copies the name because the parameter refers to a temporary string at the call
    // sites, which is gone long before the event fires. The keys differ by name and event, for
    // example "Aopen" and "Aclose".
    o.onAnimationOpen.Subscribe(Owner(token), ListenerKey(name + "open"),
                                [this, name] { trace.push_back(name + " open"); });
    o.onAnimationClose.Subscribe(Owner(token), ListenerKey(name + "close"),
                                 [this, name] { trace.push_back(name + " close"); });
  }
  // Reads the order from the canvas, so it checks what is drawn and not just what the manager or
  // the sorter has stored.
  static int Order(Overlay& o) { return o.object().GetComponent<Canvas>()->sortingOrder(); }

  OverlayManager* manager = nullptr;
  std::vector<std::string> trace;
  // Owns the subscriptions made through Owner(token). Declared after trace, it is destroyed before
  // the vector the listeners write to.
  LifetimeToken token;
};

// --- Queue and stack -------------------------------------------------------------------------------

TEST_F(OverlaysTest, TwoOverlaysQueuedInOneFrameShowOneAfterTheOther) {
  // The second argument says whether the overlay joins the queue. The first to join is activated
  // at once, and opens when the next frame runs.
  Ref<Overlay> a(manager->CreateAndAddOverlay<PanelOverlay>(true));
  Ref<Overlay> b(manager->CreateAndAddOverlay<OtherOverlay>(true));
  ASSERT_TRUE(a && b);
  Trace(*a, "A");
  Trace(*b, "B");
  EXPECT_TRUE(a->object().activeSelf());
  EXPECT_FALSE(b->object().activeSelf()) << "the second waits, inactive";
  RunFrames(1);
  EXPECT_TRUE(a->IsOpen());
  EXPECT_FALSE(b->IsOpen());
  // Two seconds is far more than the 0.25 s opening animation, so a queue that moved on by time
  // would be caught.
  RunSeconds(2);
  EXPECT_FALSE(b->IsOpen()) << "nothing moves the queue but the shown overlay";

  a->Close();
  EXPECT_TRUE(b->object().activeSelf()) << "the next one comes as the first one closes";
  // The closing overlay still exists while it shrinks, but it no longer counts as visible.
  EXPECT_EQ(manager->GetNumberOfVisibleOverlays(), 1);
  RunFrames(1);
  EXPECT_TRUE(b->IsOpen());
  // The second overlay gets the bottom order 401, not 601, because the closing one no longer takes
  // a place in the stack.
  EXPECT_EQ(Order(*b), 401);
  EXPECT_EQ(trace, (std::vector<std::string>{"A open", "A close", "B open"}));
  // Longer than the 0.2 s close animation, so the first copy has had time to go.
  RunSeconds(0.25);
  EXPECT_FALSE(a) << "the first is gone after its close animation";
}

TEST_F(OverlaysTest, StackedOverlaysDrawFrom401UpAndClosingTheTopRevealsTheOneBelow) {
  Ref<Overlay> a(manager->CreateAndAddOverlay<PanelOverlay>(false));
  Ref<Overlay> b(manager->CreateAndAddOverlay<OtherOverlay>(false));
  Ref<Overlay> c(manager->CreateAndAddOverlay<PanelOverlay>(false));
  RunFrames(1);
  // Orders start at 401 and rise by 200 for each overlay: 401, 601, 801. The next free order is
  // therefore 1001.
  EXPECT_EQ((std::vector<int>{Order(*a), Order(*b), Order(*c)}), (std::vector<int>{401, 601, 801}));
  EXPECT_EQ(manager->GetSortingOrderForTop(), 1001);

  // Closing the middle one re-sorts nothing; the next opening does.
  b->Close();
  EXPECT_EQ((std::vector<int>{Order(*a), Order(*c)}), (std::vector<int>{401, 801}));
  Ref<Overlay> d(manager->CreateAndAddOverlay<OtherOverlay>(false));
  // Adding the fourth overlay closes the gap left by the second: the third moves from 801 down to
  // 601 and the new one takes 801.
  EXPECT_EQ((std::vector<int>{Order(*a), Order(*c), Order(*d)}), (std::vector<int>{401, 601, 801}));
  // Lets the middle overlay finish its 0.2 s close, so its button is gone before the clicks start,
  // and lets the new one finish opening.
  RunSeconds(0.5);

  // Each "Close" click hits the topmost overlay's button; the one below is then on top.
  for (const Ref<Overlay>& top : {d, c, a}) {
    // Runs from the top of the stack downwards. The list holds copies of the references, and each
    // copy turns empty by itself when its overlay is destroyed.
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->IsOpen());
    ui->QueueClick("Close");
    RunFrames(1);
    EXPECT_FALSE(top->IsOpen());
    RunSeconds(0.25);
    EXPECT_FALSE(top) << "destroyed after its close animation";
  }
  EXPECT_FALSE(manager->HasVisibleOverlay());
}

TEST_F(OverlaysTest, AQueuedOverlayWaitingBehindAnUnqueuedOneOpensWhenThatCloses) {
  Ref<Overlay> shown(manager->CreateAndAddOverlay<PanelOverlay>(false));
  Ref<Overlay> waiting(manager->CreateAndAddOverlay<OtherOverlay>(true));
  RunFrames(1);
  // The visible overlay did not come from the queue, yet the queued one waits for it all the same.
  EXPECT_FALSE(waiting->object().activeSelf());
  shown->Close();
  RunFrames(1);
  EXPECT_TRUE(waiting->IsOpen());
  EXPECT_TRUE(manager->HasVisibleOverlayOfType<OtherOverlay>());
}

TEST_F(OverlaysTest, ASecondSingleInstanceOverlayIsRefusedAndItsCopyDestroyed) {
  Ref<Overlay> first(manager->CreateAndAddOverlay<SingleOverlay>(false));
  ASSERT_TRUE(first);
  LogCapture log;
  // GetOverlay makes a copy without adding it to the manager, so the refusal by AddOverlay can be
  // watched separately.
  Ref<Overlay> second(manager->GetOverlay<SingleOverlay>());
  ASSERT_TRUE(second);
  EXPECT_EQ(manager->AddOverlay(second.get(), false), nullptr);
  EXPECT_TRUE(log.Contains("Overlay cannot be added!"));
  // No frame has run since the refusal, so the copy is destroyed within AddOverlay itself.
  EXPECT_FALSE(second) << "the refused copy is destroyed";
  EXPECT_EQ(manager->GetNumberOfVisibleOverlays(), 1);

  // Unregistered classes and absent arguments: absent in, absent out.
  log.Clear();
  EXPECT_EQ(manager->CreateAndAddOverlay<ErrorOverlay>(false), nullptr);
  EXPECT_TRUE(log.Contains("The overlay you are looking for does not exist"));
  EXPECT_EQ(manager->AddOverlay(nullptr, true), nullptr);
}

TEST_F(OverlaysTest, AClosedOverlayIsDestroyedOnceItsCloseAnimationsAreDoneOrAtOnceWithoutOne) {
  struct Case {
    const char* name;
    Closing closing;
    int framesAlive;  // after Close(): frames it still exists
  } cases[] = {
      {"no animation handler", Closing::NoHandler, 0},
      {"a handler but no animations", Closing::HandlerOnly, 0},
      {"only an open animation", Closing::OpenAnimationOnly, 0},
      {"a close animation with nothing to play", Closing::ControllerlessAnimation, 0},
      {"a 0.2 s close animation", Closing::ScaleAnimation, 13},
  };
  for (const Case& c : cases) {
    // Built from the enum value, giving "Case0" for NoHandler up to "Case4" for ScaleAnimation, so
    // each way of closing has its own template.
    const std::string name = std::string("Case") + std::to_string(static_cast<int>(c.closing));
    const Closing closing = c.closing;
    engine.RegisterTemplate(name, [closing](Object& r) { BuildOverlay<PanelOverlay>(r, closing); });
    // This overload takes the template directly, so the copy need not be in the manager's list.
    // The cases share one overlay class and differ just in how they were built.
    Ref<Overlay> o(manager->CreateAndAddOverlay(engine.LoadTemplate(name), false));
    ASSERT_TRUE(o) << c.name;
    // Outlasts the 0.25 s opening animation, so that closing is measured from a standing overlay.
    RunSeconds(0.3);
    ASSERT_TRUE(o->IsOpen()) << c.name;
    o->Close();
    // The manager lets go of the overlay as soon as Close() is called, however long the closing
    // animation then takes.
    EXPECT_FALSE(manager->HasVisibleOverlay()) << c.name;
    int alive = 0;
    // Counts the frames until the reference turns empty. The limit of 100 turns an overlay that
    // stays alive into a failed check instead of an endless loop. A count of 0 means it was gone
    // when Close() returned.
    while (o && alive < 100) {
      RunFrames(1);
      ++alive;
    }
    EXPECT_FALSE(o) << c.name << ": never destroyed";
    EXPECT_EQ(alive, c.framesAlive) << c.name;
  }
}

TEST_F(OverlaysTest, CloseActsOnceAndACloseBeforeTheOpeningCancelsIt) {
  std::vector<std::string> events;
  // Collects the tracked events, so that an opening that was cancelled can be told from one that
  // happened.
  AnalyticsManager::script()->OnEventTracked.Subscribe(
      Owner(token), ListenerKey("events"), [&](const std::string& e, std::optional<float>) { events.push_back(e); });
  Ref<Overlay> o(manager->CreateAndAddOverlay<PanelOverlay>(false));
  int closes = 0;
  // Counts how often the overlay tells its manager that it closes; the second Close() must add
  // nothing.
  o->onManagerClose.Subscribe(Owner(token), ListenerKey("closes"), [&](Overlay&) { ++closes; });
  o->Close();  // in the frame it was added: it never opens
  o->Close();
  EXPECT_EQ(closes, 1);
  RunSeconds(0.5);
  EXPECT_FALSE(o);
  EXPECT_TRUE(events.empty()) << "no stray overlay:open";

  // The counterpart to the cancelled overlay: left alone for one frame, the same kind of overlay
  // sends exactly one event.
  Ref<Overlay> p(manager->CreateAndAddOverlay<PanelOverlay>(false));
  RunFrames(1);
  EXPECT_EQ(events, std::vector<std::string>{"overlay:open:panel"});
}

TEST_F(OverlaysTest, ASceneLoadLeavesNoDeadQueueEntries) {
  // The scene makes its own UI camera, so there is one again after each load.
  engine.RegisterScene("level", [] { CreateObject("CameraUI")->AddComponent<Camera>(); });
  engine.LoadScene("level");
  RunFrames(1);
  Ref<Overlay> shown(manager->CreateAndAddOverlay<PanelOverlay>(true));
  manager->CreateAndAddOverlay<OtherOverlay>(true);
  manager->CreateAndAddOverlay<PanelOverlay>(true);
  manager->CreateAndAddOverlay<OtherOverlay>(false);
  RunFrames(1);
  // The queue holds the three overlays added with true, including the one on screen. Two are
  // visible: that one and the overlay added with false.
  ASSERT_EQ(manager->_queue.size(), 3u);
  ASSERT_EQ(manager->_visibleOverlays.size(), 2u);

  engine.LoadScene("level");
  RunFrames(1);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(manager->_queue.empty());
  EXPECT_TRUE(manager->_visibleOverlays.empty());
  // The entry for the overlay on show has to be cleared as well, or a new queued overlay would
  // keep waiting for one that no longer exists.
  EXPECT_TRUE(manager->_activeQueueOverlay.IsEmpty());

  // The queue works as new: a queued overlay in the new scene opens at once.
  Ref<Overlay> fresh(manager->CreateAndAddOverlay<OtherOverlay>(true));
  RunFrames(1);
  EXPECT_TRUE(fresh->IsOpen());
  EXPECT_EQ(manager->GetNumberOfVisibleOverlays(), 1);
}

TEST_F(OverlaysTest, AnOverlayPlacedInASceneGoesThroughTheManagerAndOpens) {
  ObjectRef placed = engine.CreateObject("Placed");
  // Built straight onto a scene object with no call to the manager; the overlay has to register
  // itself in its first frame.
  BuildOverlay<PanelOverlay>(*placed, Closing::ScaleAnimation);
  Overlay* overlay = placed->GetComponent<PanelOverlay>();
  RunFrames(1);
  EXPECT_TRUE(overlay->wasAddedViaOverlayManager);
  EXPECT_TRUE(overlay->IsOpen());
  EXPECT_EQ(Order(*overlay), 401);
}

TEST_F(OverlaysTest, ButtonOpenOverlayPressedWhileItsOverlayClosesClosesItRatherThanOpeningAnother) {
  ButtonOpenOverlay& button = Make<ButtonOpenOverlay>("Open");
  button._target = OverlayManager::OverlayTemplate::Of<PanelOverlay>(engine.LoadTemplate("PanelOverlay"));
  // Counts the copies that exist, including those still closing, which the manager's visible count
  // leaves out.
  auto copies = [&] { return engine.FindAll<PanelOverlay>().size(); };
  button.Click();
  RunFrames(1);
  ASSERT_EQ(copies(), 1u);
  button.Click();  // one is visible: nothing
  EXPECT_EQ(copies(), 1u);
  EXPECT_TRUE(button._openOverlay->IsOpen());

  // From here the button faces a copy that exists but is no longer visible. If it asked only
  // whether an overlay is visible, the next click would create a second one.
  button._openOverlay->Close();
  button.Click();
  button.Click();
  EXPECT_EQ(copies(), 1u) << "the closing copy is closed again, no second one";
  RunSeconds(0.25);
  EXPECT_EQ(copies(), 0u);
  // Once the old copy is destroyed, the button opens a new one as it did the first time.
  button.Click();
  RunFrames(1);
  EXPECT_EQ(copies(), 1u);
}

TEST_F(OverlaysTest, ArrowKeysAreBlockedWhileAnOverlayIsVisible) {
  // Registering the catalogue is what connects the arrow controls to the overlay manager, so the
  // hook is checked to be set before it is called.
  content::RegisterCatalogue(engine);
  ASSERT_TRUE(ArrowsControlsDesktop::inputBlocked);
  EXPECT_FALSE(ArrowsControlsDesktop::inputBlocked());
  Ref<Overlay> o(manager->CreateAndAddOverlay<PanelOverlay>(false));
  // The block starts as soon as the overlay is added, before any frame has run, and ends with
  // Close(), while the overlay is still shrinking.
  EXPECT_TRUE(ArrowsControlsDesktop::inputBlocked());
  o->Close();
  EXPECT_FALSE(ArrowsControlsDesktop::inputBlocked());
}

// --- Drawing order and cameras ------------------------------------------------------------------

TEST_F(OverlaysTest, NestedSortersKeepTheirAuthoredOffsetWhateverTheOrderOfResorts) {
  ObjectRef root = engine.CreateObject("Root");
  LayerSortingOrder& top = root->AddComponent<LayerSortingOrder>();
  top.sortingLayer = "UI";
  ObjectRef between = engine.CreateObject("Between", root.get());  // no sorter of its own
  ObjectRef nestedObject = engine.CreateObject("Nested", between.get());
  LayerSortingOrder& nested = nestedObject->AddComponent<LayerSortingOrder>();
  // The order set here is an offset from the sorter above, so a top order of 401 puts this object
  // at 406.
  nested.sortingOrder = 5;
  nested.sortingLayer = "UI";
  SpriteRenderer& sprite = nestedObject->AddComponent<SpriteRenderer>();
  ObjectRef deepObject = engine.CreateObject("Deep", nestedObject.get());
  LayerSortingOrder& deep = deepObject->AddComponent<LayerSortingOrder>();
  // Relative to Nested, not to the root: 401 + 5 + 2 gives 408.
  deep.sortingOrder = 2;
  Canvas& deepCanvas = deepObject->AddComponent<Canvas>();

  // The values go up, down and up again. If a sorter added to its current order instead of its
  // authored one, the second pass would give 601 + 406 = 1007 where 606 is expected.
  for (int order : {401, 601, 401, 801}) {
    top.SetSortingOrder(order, true);
    EXPECT_EQ(nested.sortingOrder, order + 5);
    EXPECT_EQ(sprite.sortingOrder(), order + 5);
    EXPECT_EQ(sprite.sortingLayer(), "UI");
    EXPECT_EQ(deep.sortingOrder, order + 7);
    EXPECT_EQ(deepCanvas.sortingOrder(), order + 7);
  }
}

TEST_F(OverlaysTest, CameraCacheSearchesAgainForADestroyedCameraOrARememberedMiss) {
  EXPECT_EQ(CameraUtils::FindCameraByName("CameraUI"), camera);
  EXPECT_EQ(CameraUtils::GetCachedCamera("CameraUI"), camera);
  Destroy(&camera->object());
  // The cache must not hand out the destroyed camera, even in the same frame.
  EXPECT_EQ(CameraUtils::GetCachedCamera("CameraUI"), nullptr);
  Camera& replacement = engine.CreateObject("CameraUI")->AddComponent<Camera>();
  EXPECT_EQ(CameraUtils::FindCameraByName("CameraUI"), &replacement);

  // This search finds nothing. The camera of that name is created just afterwards, and GetCamera
  // has to find it in spite of the earlier miss.
  EXPECT_EQ(CameraUtils::FindCameraByName("Minimap"), nullptr);
  Camera& late = engine.CreateObject("Minimap")->AddComponent<Camera>();
  EXPECT_EQ(CameraUtils::GetCamera("Minimap"), &late);
}

// --- The game's overlays ---------------------------------------------------------------------------

class SettingsContentTest : public InterfaceFixture {
 public:
  // Sets up the game's own templates, the control schemes and the settings button. Tracking is
  // subscribed before the first frame, so events from the start would be recorded too.
  SettingsContentTest() {
    content::RegisterCatalogue(engine);
    ObjectRef controls = engine.CreateObject("ControlSchemes");
    content::AddControlSchemes(*controls);
    content::AddTopContextButton(camera->object());
    AnalyticsManager::script()->OnEventTracked.Subscribe(
        Owner(token), ListenerKey("events"),
        [this](const std::string& e, std::optional<float>) { events.push_back(e); });
    RunFrames(1);
  }
  // The click is only queued by the call; the frame that follows delivers it. An overlay requested
  // by that click needs one more frame to open, which the tests run themselves.
  void Click(const char* name) {
    ui->QueueClick(name);
    RunFrames(1);
  }
  // Looks among visible overlays, so it gives null for a copy that is still waiting in the queue
  // or already closing.
  SettingsOverlay* Settings() { return OverlayManager::script()->GetVisibleOverlayOfType<SettingsOverlay>(); }
  // Returns an empty text when no button has that name, so a missing button fails the comparison
  // instead of crashing the test.
  std::string Label(const char* button) {
    Object* o = engine.FindObject(button);
    return o ? o->FindChild("Label")->GetComponent<Text>()->text() : "";
  }
  // The manager lists toasts by their base class; those that are not a BasicToast have no text to
  // read here and are skipped.
  std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    for (OverlayToast* t : ToastManager::script()->CurrentToasts())
      if (auto* b = dynamic_cast<BasicToast*>(t)) out.push_back(b->GetText());
    return out;
  }

  LifetimeToken token;
  std::vector<std::string> events;
};

TEST_F(SettingsContentTest, TheSettingsButtonOpensTheOverlayWhoseSwitchesStoreTheChoiceAndShowAToast) {
  // Starts before the overlay is built, so the last check of the test covers the texts of both
  // openings and of the toasts.
  LogCapture log;
  Click("ButtonTopContext");
  RunFrames(1);
  ASSERT_NE(Settings(), nullptr);
  EXPECT_TRUE(Settings()->IsOpen());
  EXPECT_EQ(Settings()->object().GetComponent<Canvas>()->sortingOrder(), 401);
  EXPECT_EQ(Settings()->object().GetComponent<Canvas>()->sortingLayer(), "UI");
  EXPECT_EQ(events, std::vector<std::string>{"overlay:open:settings"});
  EXPECT_EQ(Label("ToggleSound"), "Sound: On");
  EXPECT_EQ(Label("ButtonControls"), "Controls: Arrow keys");

  Click("ToggleSound");
  // The stored value says that sound is muted, the opposite of the switch: 1 goes with "Sound:
  // Off".
  EXPECT_EQ(PlayerPrefs::GetInt("muted"), 1);
  EXPECT_EQ(Label("ToggleSound"), "Sound: Off");
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Sound off"});
  Click("ToggleMusic");
  EXPECT_EQ(PlayerPrefs::GetInt("mutedmusic"), 1);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Music off"}) << "merged into the toast on screen";
  Click("ButtonControls");
  // One click moves on from the arrow keys to the next scheme. The scheme, the button's label and
  // the toast all have to agree.
  EXPECT_EQ(ControlSchemes::script()->GetActiveScheme()->id, "Swipe");
  EXPECT_EQ(Label("ButtonControls"), "Controls: Swipe");
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Controls: Swipe"});

  Click("ButtonTopContext");  // a scripted click reaches the button under the overlay: still one overlay
  RunFrames(1);
  EXPECT_EQ(engine.FindAll<SettingsOverlay>().size(), 1u);

  Click("ButtonClose");
  // The closing overlay is no longer visible to the manager, though its copy remains until the 0.2
  // s animation is over.
  EXPECT_EQ(Settings(), nullptr);
  EXPECT_EQ(engine.FindAll<SettingsOverlay>().size(), 1u) << "still shrinking";
  RunSeconds(0.25);
  EXPECT_TRUE(engine.FindAll<SettingsOverlay>().empty());

  // Opened again, the switches show what was stored.
  Click("ButtonTopContext");
  // This is a new copy, since the first was destroyed, so its labels must come from the stored
  // settings.
  RunFrames(1);
  EXPECT_EQ(Label("ToggleSound"), "Sound: Off");
  EXPECT_EQ(Label("ToggleMusic"), "Music: Off");
  EXPECT_FALSE(log.ContainsSubstring("Localization:")) << "every term the overlay uses has an English text";
}

TEST_F(SettingsContentTest, TheSettingsOverlayQueuesBehindAnotherOverlay) {
  // Added without the queue and still visible, so the queued settings overlay has to wait behind
  // it.
  ErrorOverlay* error = OverlayManager::script()->CreateAndAddOverlay<ErrorOverlay>(false);
  ASSERT_NE(error, nullptr);
  error->ShowError("The server is resting", "OK", [] {});
  RunFrames(1);
  Click("ButtonTopContext");
  RunFrames(1);
  EXPECT_EQ(Settings(), nullptr);
  ASSERT_EQ(OverlayManager::script()->QueuedOverlays().size(), 1u);
  // The second click finds a copy that is waiting but not visible, and must not queue another.
  Click("ButtonTopContext");
  EXPECT_EQ(OverlayManager::script()->QueuedOverlays().size(), 1u) << "one waiting copy is enough";

  error->Close();
  RunFrames(1);
  ASSERT_NE(Settings(), nullptr);
  EXPECT_TRUE(Settings()->IsOpen());
}

TEST_F(SettingsContentTest, UntilShowErrorGivesItAnActionTheErrorButtonSaysOkAndCloses) {
  ErrorOverlay* error = OverlayManager::script()->CreateAndAddOverlay<ErrorOverlay>(false);
  ASSERT_NE(error, nullptr);
  RunFrames(1);
  // ShowError has not been called, so this is the button's state as the template leaves it.
  EXPECT_EQ(error->_buttonText->text(), "OK");
  Click("ButtonError");
  EXPECT_FALSE(error->IsOpen());
  // The overlay can still be read after the click because it is closing and not yet destroyed.
  EXPECT_TRUE(error->IsClosing());
}

TEST_F(SettingsContentTest, TheControlsLabelFollowsASchemeChangeMadeElsewhere) {
  Click("ButtonTopContext");
  RunFrames(1);
  ASSERT_NE(Settings(), nullptr);
  // Changes the scheme without touching the overlay, so the label can only follow by listening for
  // the change.
  ControlSchemes::script()->GoToNextScheme();  // as the switch key does
  EXPECT_EQ(Label("ButtonControls"), "Controls: Swipe");
  EXPECT_TRUE(Toasts().empty()) << "only the button's own click says so";
}

TEST_F(SettingsContentTest, ErrorOverlayShowsPlainCappedTextAndItsButtonRunsOnlyTheGivenAction) {
  ErrorOverlay* error = OverlayManager::script()->CreateAndAddOverlay<ErrorOverlay>(false);
  RunFrames(1);
  int retries = 0;
  // An empty button text hides the button; the later call with "Retry" has to bring it back.
  error->ShowError("Try later", "", [&] { ++retries; });
  EXPECT_FALSE(error->_button->object().activeSelf());

  const std::string longMessage(1000, 'x');
  error->ShowError("<b>" + longMessage, "Retry", [&] { ++retries; });
  EXPECT_TRUE(error->_button->object().activeSelf());
  EXPECT_EQ(error->_buttonText->text(), "Retry");
  const std::string shown = error->_messageText->text();
  EXPECT_EQ(shown.substr(0, 3), "<b>") << "markup is shown as it is, never interpreted";
  // The three characters of "<b>" count towards the limit, so MAX_MESSAGE_CHARS - 3 of the 1000
  // letters remain. The ellipsis, written as its three UTF-8 bytes, is added after the cut.
  EXPECT_EQ(shown, "<b>" + longMessage.substr(0, ErrorOverlay::MAX_MESSAGE_CHARS - 3) + "\xE2\x80\xA6");

  Click("ButtonError");
  // ShowError was called twice with the same counter, so a count of 1 also shows that the later
  // action replaced the earlier one.
  EXPECT_EQ(retries, 1);
  EXPECT_TRUE(error->IsOpen()) << "the given action replaced the default close";
}

}  // namespace
