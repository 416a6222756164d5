// Direction helpers, the key and button schemes, and the choice of scheme with its persistence.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SchemeTestUtil.hpp"
#include "content/Catalogue.hpp"
#include "content/ControlSchemesContent.hpp"
#include "platform/backend/headless/InputScriptInput.h"
#include "platform/core/Log.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "snake/ArrowsControlsDesktop.hpp"
#include "snake/ControlSchemes.hpp"
#include "snake/FingerData.hpp"
#include "snake/SwipeControls.hpp"
#include "snake/VirtualKeyboardControls.hpp"

using namespace plat;

namespace {

using D = GenericControlScheme::Direction;
using IT = GenericControlScheme::InputType;
using Sys = GenericControlScheme::SupportedSystems;

// Comparing the plain integers makes a reordered or inserted enumerator fail here, although code
// that uses the names would still compile.
TEST(DirectionTest, EnumValuesAreTheStoredOnes) {
  EXPECT_EQ(static_cast<int>(D::NONE), 0);
  EXPECT_EQ(static_cast<int>(D::LEFT), 1);
  EXPECT_EQ(static_cast<int>(D::RIGHT), 2);
  EXPECT_EQ(static_cast<int>(D::UP), 3);
  EXPECT_EQ(static_cast<int>(D::DOWN), 4);
  EXPECT_EQ(static_cast<int>(IT::MOVE), 0);
  EXPECT_EQ(static_cast<int>(IT::MOVE_END), 1);
  EXPECT_EQ(static_cast<int>(Sys::Desktop), 0);
  EXPECT_EQ(static_cast<int>(Sys::Mobile), 1);
}

TEST(DirectionTest, VectorsReverseAndCounterDirections) {
  struct Case {
    D d;
    Vec2 vector;
    D reverse;
  };
  // Besides the four directions, the table covers the values without an opposite: NONE and the
  // out-of-range 9 both give a zero vector and come back unchanged from ReverseInput.
  const std::vector<Case> cases = {{D::LEFT, {-1, 0}, D::RIGHT}, {D::RIGHT, {1, 0}, D::LEFT},
                                   {D::UP, {0, 1}, D::DOWN},     {D::DOWN, {0, -1}, D::UP},
                                   {D::NONE, {0, 0}, D::NONE},   {static_cast<D>(9), {0, 0}, static_cast<D>(9)}};
  for (const Case& c : cases) {
    EXPECT_EQ(GenericControlScheme::GetDirectionVector(c.d), c.vector) << DirectionText(c.d);
    EXPECT_EQ(GenericControlScheme::ReverseInput(c.d), c.reverse) << DirectionText(c.d);
  }

  const std::vector<D> all = {D::NONE, D::LEFT, D::RIGHT, D::UP, D::DOWN};
  // All 25 ordered pairs are tried, and 4 of them are counters. NONE with NONE counts as the same
  // direction but not as a counter.
  for (D a : all)
    for (D b : all) {
      const bool counter = (a == D::LEFT && b == D::RIGHT) || (a == D::RIGHT && b == D::LEFT) ||
                           (a == D::UP && b == D::DOWN) || (a == D::DOWN && b == D::UP);
      // The input type never matters: a MOVE_END can be the counter of a MOVE.
      const InputEvent ea(a, IT::MOVE), eb(b, IT::MOVE_END);
      EXPECT_EQ(GenericControlScheme::IsCounterDirection(ea, eb), counter)
          << DirectionText(a) << "/" << DirectionText(b);
      EXPECT_EQ(GenericControlScheme::IsSameDirection(ea, eb), a == b) << DirectionText(a) << "/" << DirectionText(b);
    }
}

// Builds an engine whose key presses come from a script of lines such as "2 key UP": frame, then
// key. A script that doesn't parse is reported as a failure and replaced by an empty one, since a
// function that returns a value can't use ASSERT. The engine is returned as a temporary, so it is
// constructed directly in the caller's variable.
Engine MakeEngine(std::string_view script) {
  InputScriptResult parsed = InputScript::Parse(script);
  EXPECT_TRUE(parsed) << parsed.error;
  Backends b;
  b.input = std::make_unique<ScriptedInput>(parsed ? *parsed.script : InputScript{});
  return Engine({}, std::move(b));
}

class ArrowsTest : public ::testing::Test {
 protected:
  // The blocking rule is static and outlives a test, while the rule set below captures a local
  // variable by reference. Left in place, it would be called in the next test with that variable
  // gone.
  void TearDown() override { ArrowsControlsDesktop::inputBlocked = nullptr; }
};

TEST_F(ArrowsTest, EachPressIsMoveThenMoveEndInFixedKeyOrder) {
  // Frame 3 lists its keys as DOWN, LEFT, UP, RIGHT, yet the expected events run LEFT, RIGHT, UP,
  // DOWN: the order comes from the scheme, not from the script. A and SPACE in frame 4 must
  // produce nothing.
  Engine engine = MakeEngine(
      "2 key UP\n"
      "3 key DOWN\n3 key LEFT\n3 key UP\n3 key RIGHT\n"
      "4 key A\n4 key SPACE\n");
  ArrowsControlsDesktop& arrows = engine.CreateObject("Arrows")->AddComponent<ArrowsControlsDesktop>();
  std::vector<std::string> seen;
  LifetimeToken token;
  arrows.OnSwipe.Subscribe(token, ListenerKey("rec"), [&](InputEvent e) {
    seen.push_back(std::to_string(engine.time().frameCount) + " " + EventText(e));
  });
  // Six steps run past frame 4, the last one scripted, so an event from the unmapped keys would
  // have shown up by now.
  for (int i = 0; i < 6; ++i) engine.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"2 MOVE UP", "2 MOVE_END UP", "3 MOVE LEFT", "3 MOVE_END LEFT",
                                            "3 MOVE RIGHT", "3 MOVE_END RIGHT", "3 MOVE UP", "3 MOVE_END UP",
                                            "3 MOVE DOWN", "3 MOVE_END DOWN"}));
  EXPECT_TRUE(arrows.WasAllSameDirection());
}

TEST_F(ArrowsTest, KeysAreIgnoredWhileAModalStateBlocksThem) {
  Engine engine = MakeEngine("2 key LEFT\n3 key RIGHT\n");
  ArrowsControlsDesktop& arrows = engine.CreateObject("Arrows")->AddComponent<ArrowsControlsDesktop>();
  SwipeRecorder rec;
  rec.Attach(arrows);
  bool blocked = true;
  // The rule reads the local variable by reference, so changing the variable changes the answer
  // from the next frame on without setting the rule again.
  ArrowsControlsDesktop::inputBlocked = [&] { return blocked; };
  // These two steps take in frame 2 with its LEFT press. The press is dropped, not kept for later:
  // after unblocking, RIGHT is all that is heard.
  engine.Step();
  engine.Step();
  EXPECT_TRUE(rec.events.empty());
  blocked = false;
  engine.Step();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"MOVE RIGHT", "MOVE_END RIGHT"}));
}

TEST_F(ArrowsTest, AListenerThatReplacesTheSchemeEndsItsFrame) {
  Engine engine = MakeEngine("2 key LEFT\n2 key RIGHT\n");
  ObjectRef o = engine.CreateObject("Arrows");
  ArrowsControlsDesktop& arrows = o->AddComponent<ArrowsControlsDesktop>();
  SwipeRecorder rec;
  rec.Attach(arrows);
  LifetimeToken token;
  // The object is destroyed from inside its own event, at the end half of LEFT. RIGHT is pressed
  // in the same frame and would come next in the key order, so its absence shows that the scheme
  // stops there.
  arrows.OnSwipe.Subscribe(token, ListenerKey("kill"), [&](InputEvent e) {
    if (e.inputType == IT::MOVE_END) Destroy(o.get());
  });
  engine.Step();
  engine.Step();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"MOVE LEFT", "MOVE_END LEFT"}))
      << "the started press still ends, the destroyed copy says nothing more";
}

TEST(VirtualKeyboardTest, EachButtonIsMoveThenMoveEnd) {
  Engine engine;
  VirtualKeyboardControls& keys = engine.CreateObject("Buttons")->AddComponent<VirtualKeyboardControls>();
  SwipeRecorder rec;
  rec.Attach(keys);
  // No frame runs in this test: each call raises both of its events before it returns.
  keys.Left();
  keys.Right();
  keys.Up();
  keys.Down();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"MOVE LEFT", "MOVE_END LEFT", "MOVE RIGHT", "MOVE_END RIGHT",
                                                  "MOVE UP", "MOVE_END UP", "MOVE DOWN", "MOVE_END DOWN"}));
}

// Behind a modal screen no scheme steers: the one blocking rule stops on-screen buttons and swipes as it
// stops keys (a swipe across a dialog's empty part must not turn the snake under it).
TEST(BlockedInputTest, EverySchemeStopsAtTheSameRule) {
  Engine engine;
  VirtualKeyboardControls& buttons = engine.CreateObject("Buttons")->AddComponent<VirtualKeyboardControls>();
  SwipeControls& swipe = engine.CreateObject("Swipe")->AddComponent<SwipeControls>();
  SwipeRecorder fromButtons, fromSwipe;
  fromButtons.Attach(buttons);
  fromSwipe.Attach(swipe);
  // Plays one whole swipe by hand: the finger lands, travels 300 pixels to the right at constant
  // height and lifts. The same finger object is passed throughout, so all three calls carry the
  // same finger id.
  auto swipeRight = [&] {
    FingerData f(0);
    f.pos = {100, 100};
    swipe.OnFingerDown(f);
    f.pos = {400, 100};
    swipe.OnFingerMove(f);
    swipe.OnFingerUp(f);
  };
  bool blocked = true;
  // One assignment on the base class governs both schemes.
  GenericControlScheme::inputBlocked = [&] { return blocked; };
  buttons.Left();
  swipeRight();
  EXPECT_TRUE(fromButtons.events.empty());
  EXPECT_TRUE(fromSwipe.events.empty());
  // The swipe made while blocked must leave nothing behind: after unblocking, a fresh swipe gives
  // exactly one MOVE and one MOVE_END.
  blocked = false;
  buttons.Left();
  swipeRight();
  // Cleared before the test ends, because the rule refers to a local variable and would otherwise
  // stay set for later tests.
  GenericControlScheme::inputBlocked = nullptr;
  EXPECT_EQ(fromButtons.events, (std::vector<std::string>{"MOVE LEFT", "MOVE_END LEFT"}));
  EXPECT_EQ(fromSwipe.events, (std::vector<std::string>{"MOVE RIGHT", "MOVE_END RIGHT"}));
}

// --- Choosing the scheme ------------------------------------------------------------------------

// A listener as the snake mover does it: re-attaches to the active scheme on every change.
class SchemeListener : public Component {
 public:
  std::vector<std::string> heard;
  // A Ref and not a plain pointer, since each change of scheme destroys the copy listened to;
  // get() then gives null and the unsubscribing below is skipped.
  Ref<GenericControlScheme> listeningTo;

  // The starting scheme is chosen while ControlSchemes is being created, before this listener can
  // subscribe, so the handler is called once by hand to attach to it. A ControlSchemes must
  // already exist here.
  void OnCreate() override {
    ControlSchemes::script()->OnNewControlScheme.Subscribe(this, &SchemeListener::OnNewControlScheme);
    OnNewControlScheme();
  }
  // Either side may already be gone when the listener is destroyed, so both the chooser and the
  // scheme are looked up and checked before unsubscribing.
  void OnDestroy() override {
    if (ControlSchemes* cs = ControlSchemes::script())
      cs->OnNewControlScheme.Unsubscribe(this, &SchemeListener::OnNewControlScheme);
    if (GenericControlScheme* s = listeningTo.get()) s->OnSwipe.Unsubscribe(this, &SchemeListener::OnSwipe);
  }
  // Lets go of the old scheme if it is still alive, then attaches to the active one. With no
  // active scheme the Ref stays empty and nothing is subscribed.
  void OnNewControlScheme() {
    if (GenericControlScheme* old = listeningTo.get()) old->OnSwipe.Unsubscribe(this, &SchemeListener::OnSwipe);
    listeningTo = Ref<GenericControlScheme>(ControlSchemes::script()->GetActiveScheme());
    if (GenericControlScheme* now = listeningTo.get()) now->OnSwipe.Subscribe(this, &SchemeListener::OnSwipe);
  }
  // The id in front of each entry comes from the scheme currently attached, so the record shows
  // which copy an event was heard under.
  void OnSwipe(InputEvent e) { heard.push_back(listeningTo->id + " " + EventText(e)); }
};

class ControlSchemesTest : public ::testing::Test {
 protected:
  // Empty preferences for each test keep one test's stored choice from deciding the next one's
  // start. Desk sits second in the list, so positions among the offered schemes differ from
  // positions in the full list.
  void SetUp() override {
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
    Define("A", {Sys::Mobile});
    Define("Desk", {Sys::Desktop});
    Define("B", {Sys::Desktop, Sys::Mobile});
    Define("C", {Sys::Mobile});
  }
  // Registers a template that builds a button scheme, then lists it under the same id and systems.
  // The builder captures both by value because it runs again for later copies, long after this
  // call has returned. The name has to be registered before LoadTemplate asks for it.
  void Define(const std::string& id, std::vector<Sys> systems) {
    engine.RegisterTemplate("Scheme" + id, [id, systems](Object& root) {
      auto& s = root.AddComponent<VirtualKeyboardControls>();
      s.id = id;
      s.supportedSystems = systems;
    });
    list.push_back({engine.LoadTemplate("Scheme" + id), id, systems, nullptr, "VirtualKeyboardControls"});
  }
  // The starting scheme is already chosen when this returns; no frame is needed. Tests that alter
  // the list or the stored choice do so before calling it.
  ControlSchemes& Make() {
    ObjectRef o = engine.CreateObject("ControlSchemes");
    return o->AddComponent<ControlSchemes>(list);
  }
  // Gives a readable word when no scheme is active, so a failed comparison prints it instead of
  // dereferencing null.
  static std::string ActiveId(const ControlSchemes& cs) {
    const GenericControlScheme* s = cs.GetActiveScheme();
    return s ? s->id : "<none>";
  }

  Engine engine;
  // Declared after the engine, so the list and the template references in it are destroyed first.
  std::vector<ControlSchemes::SchemeEntry> list;
};

TEST_F(ControlSchemesTest, OnlyMobileSchemesAreOfferedInOrder) {
  ControlSchemes& cs = Make();
  std::vector<std::string> ids;
  // Desk drops out for listing Desktop alone, while B stays because Mobile is among its systems.
  // The remaining schemes keep their order from the full list.
  for (const auto& s : cs.GetSystemSpecificSchemes()) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(ControlSchemesTest, StartingChoiceAndWhatIsStored) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: nothing stored
    const char* active;
  };
  for (const Case& c :
       {Case{"nothing stored", nullptr, "A"}, Case{"a stored offered id is reused", "C", "C"},
        Case{"an unknown id falls back to the first", "Gone", "A"},
        Case{"a scheme not offered on phones is not chosen", "Desk", "A"}, Case{"ids are case-sensitive", "c", "A"}}) {
    // Each round stores its own choice, so the preferences are emptied first; otherwise the
    // "nothing stored" situation would depend on where it stands in the table.
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetString("controls", c.stored);
    ObjectRef o = engine.CreateObject("ControlSchemes");
    ControlSchemes& cs = o->AddComponent<ControlSchemes>(list);
    EXPECT_EQ(ActiveId(cs), c.active) << c.name;
    // The choice actually made is written back: after a start with "Gone", "Desk" or "c" stored,
    // the stored id reads "A".
    EXPECT_EQ(PlayerPrefs::GetString("controls"), c.active) << c.name;
    ASSERT_NE(cs.GetActiveScheme(), nullptr);
    EXPECT_EQ(cs.GetActiveScheme()->object().parent(), &cs.object()) << c.name << ": the live copy is our child";
    // Destroyed at once and not at the end of a frame, since no frame runs between rounds and the
    // next one creates its own ControlSchemes.
    DestroyNow(o.get());
  }
}

TEST_F(ControlSchemesTest, GoToNextSchemeCyclesWrapsAndLogs) {
  ControlSchemes& cs = Make();
  std::vector<std::string> seen;
  // The start is A, so four switches through the three offered schemes give B, C, A and B again.
  // Each entry pairs the active id with the stored one to show that they change together.
  for (int i = 0; i < 4; ++i) {
    cs.GoToNextScheme();
    seen.push_back(ActiveId(cs) + "=" + PlayerPrefs::GetString("controls"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"B=B", "C=C", "A=A", "B=B"}));

  // From C: one pair of lines per member visited up to C.
  cs.GoToNextScheme();
  ASSERT_EQ(ActiveId(cs), "C");
  // Capturing begins once C is active, so the lines belong to a single call. C is third, which
  // makes one opening line plus three pairs, seven in all; from A there would be one pair.
  LogCapture log;
  cs.GoToNextScheme();
  EXPECT_EQ(ActiveId(cs), "A");
  std::vector<std::string> lines;
  for (const auto& l : log.lines())
    if (l.level == LogLevel::Debug) lines.push_back(l.text);
  const std::vector<std::string> expected = {
      "GoToNextScheme();",
      "scheme.GetType() : VirtualKeyboardControls",
      "active.GetType() : VirtualKeyboardControls",
      "scheme.GetType() : VirtualKeyboardControls",
      "active.GetType() : VirtualKeyboardControls",
      "scheme.GetType() : VirtualKeyboardControls",
      "active.GetType() : VirtualKeyboardControls",
  };
#ifndef NDEBUG
  EXPECT_EQ(lines, expected);
#endif
}

TEST_F(ControlSchemesTest, GoToNextSchemeWithAnUnofferedActiveIdTakesTheFirst) {
  ControlSchemes& cs = Make();
  cs.GoToNextScheme();
  ASSERT_EQ(ActiveId(cs), "B");
  // Renames the live copy, so its id matches none of the offered ones. The search then finds no
  // position to go on from and takes the first scheme, A, where a normal step from B would have
  // given C.
  cs.GetActiveScheme()->id = "Retired";
  cs.GoToNextScheme();
  EXPECT_EQ(ActiveId(cs), "A");
  EXPECT_EQ(PlayerPrefs::GetString("controls"), "A");
}

TEST_F(ControlSchemesTest, EveryChangeMakesANewCopyAndListenersFollowIt) {
  ControlSchemes& cs = Make();
  SchemeListener& listener = engine.CreateObject("Mover")->AddComponent<SchemeListener>();
  GenericControlScheme* first = cs.GetActiveScheme();
  ASSERT_NE(first, nullptr);
  // The cast holds because the templates in this fixture all build VirtualKeyboardControls.
  static_cast<VirtualKeyboardControls*>(first)->Left();

  // Taken while the first copy is alive, so that it can report the copy's end. The plain pointer
  // must not be used once LoadScheme has run, even though the reloaded scheme has the same id.
  Ref<GenericControlScheme> firstRef(first);
  cs.LoadScheme();
  GenericControlScheme* reloaded = cs.GetActiveScheme();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_FALSE(firstRef) << "the old copy is gone";
  EXPECT_EQ(reloaded->id, "A") << "a reload keeps the same scheme";
  EXPECT_EQ(PlayerPrefs::GetString("controls"), "A");
  // Pressing on the new copy shows that the listener moved over: the event is heard, and heard
  // once.
  static_cast<VirtualKeyboardControls*>(reloaded)->Up();

  cs.GoToNextScheme();
  static_cast<VirtualKeyboardControls*>(cs.GetActiveScheme())->Down();
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"A MOVE LEFT", "A MOVE_END LEFT", "A MOVE UP", "A MOVE_END UP",
                                                      "B MOVE DOWN", "B MOVE_END DOWN"}));

  // The children are counted after a full frame, so that copies replaced above have left the
  // hierarchy. A and its reload are gone and B remains.
  engine.Step();
  EXPECT_EQ(cs.object().childCount(), 1u) << "only the live copy remains";
}

TEST_F(ControlSchemesTest, LoadSchemeKeepsASchemeThatIsNotFirst) {
  // C is the last offered scheme, so a reload that fell back to the first one would show up as A.
  PlayerPrefs::SetString("controls", "C");
  ControlSchemes& cs = Make();
  int changes = 0;
  LifetimeToken token;
  // Subscribed after the creation, so the starting choice isn't counted. Each of the two reloads
  // announces a change although the scheme stays the same.
  cs.OnNewControlScheme.Subscribe(token, ListenerKey("n"), [&] { ++changes; });
  cs.LoadScheme();
  cs.LoadScheme();
  EXPECT_EQ(ActiveId(cs), "C");
  EXPECT_EQ(changes, 2);
}

TEST_F(ControlSchemesTest, NoOfferedSchemeLogsAndKeepsNone) {
  list.clear();
  Define("Desk2", {Sys::Desktop});
  // Capturing starts before the creation because the error is logged during it.
  LogCapture log;
  ControlSchemes& cs = Make();
  EXPECT_EQ(cs.GetActiveScheme(), nullptr);
  EXPECT_EQ(cs.GetActiveSchemeTemplate(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_FALSE(PlayerPrefs::HasKey("controls")) << "nothing is stored for no scheme";

  // The listener is created with no active scheme, which sends its handler down the path where
  // there is nothing to attach to.
  SchemeListener& listener = engine.CreateObject("Mover")->AddComponent<SchemeListener>();
  EXPECT_FALSE(listener.listeningTo) << "listeners attach nothing";
  // Switching and reloading must both cope with an empty offer: no scheme appears and no child
  // object is created.
  cs.GoToNextScheme();
  cs.LoadScheme();
  EXPECT_EQ(cs.GetActiveScheme(), nullptr);
  EXPECT_EQ(cs.object().childCount(), 0u);
}

TEST_F(ControlSchemesTest, ABrokenTemplateLeavesNoActiveSchemeButStillAnnouncesTheChange) {
  engine.RegisterTemplate("Empty", [](Object&) {});
  // Both entries go in at the front, one after the other, so the offered order becomes Unknown,
  // Empty, A, B, C. Unknown has an empty template reference; Empty has a template that builds an
  // object without any scheme on it.
  list.insert(list.begin(), {engine.LoadTemplate("Empty"), "Empty", {Sys::Mobile}, nullptr, "GenericControlScheme"});
  list.insert(list.begin(), {TemplateRef{}, "Unknown", {Sys::Mobile}, nullptr, "GenericControlScheme"});
  // With A stored, the creation passes over the two broken entries at the front, and the test
  // starts from a working scheme.
  PlayerPrefs::SetString("controls", "A");
  ControlSchemes& cs = Make();
  ASSERT_EQ(ActiveId(cs), "A");
  int changes = 0;
  LifetimeToken token;
  cs.OnNewControlScheme.Subscribe(token, ListenerKey("n"), [&] { ++changes; });
  LogCapture log;
  // Index 0 is Unknown and index 1 below is Empty. Each attempt costs one error and leaves no
  // scheme, but is still announced, so listeners learn that the scheme they were attached to is
  // gone.
  cs.SetNewScheme(&cs.GetSystemSpecificSchemes()[0]);
  EXPECT_EQ(cs.GetActiveScheme(), nullptr);
  cs.SetNewScheme(&cs.GetSystemSpecificSchemes()[1]);
  EXPECT_EQ(cs.GetActiveScheme(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_EQ(changes, 2);
}

TEST(ControlSchemesContentTest, ArrowsFirstThenSwipeThenButtonsThatPressTheirDirection) {
  PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
  Engine engine;
  Ui::Install(engine);
  Camera& uiCamera = engine.CreateObject("CameraUI")->AddComponent<Camera>();
  content::RegisterCatalogue(engine);
  ObjectRef o = engine.CreateObject("Controls");
  content::AddControlSchemes(*o);
  ControlSchemes* cs = o->GetComponent<ControlSchemes>();
  ASSERT_NE(cs, nullptr);
  ASSERT_EQ(ControlSchemes::script(), cs);

  std::vector<std::string> offered;
  for (const auto& s : cs->GetSystemSpecificSchemes()) offered.push_back(s.id);
  EXPECT_EQ(offered, (std::vector<std::string>{"Arrows", "Swipe", "Buttons"}));
  // The active scheme is handed out as its base type, so the cast is what checks which kind was
  // built; it gives null for any other kind.
  ASSERT_NE(dynamic_cast<ArrowsControlsDesktop*>(cs->GetActiveScheme()), nullptr);
  EXPECT_EQ(PlayerPrefs::GetString("controls"), "Arrows");

  cs->GoToNextScheme();
  auto* swipe = dynamic_cast<SwipeControls*>(cs->GetActiveScheme());
  ASSERT_NE(swipe, nullptr);
  EXPECT_EQ(swipe->id, "Swipe");
  EXPECT_FLOAT_EQ(swipe->_swipeTresholdInCentimeters, 0.25f);
  EXPECT_FLOAT_EQ(swipe->_continiousSwipeTresholdInCentimeters, 0.7f);
  EXPECT_TRUE(swipe->_oneMoveOnly);

  cs->GoToNextScheme();
  auto* buttons = dynamic_cast<VirtualKeyboardControls*>(cs->GetActiveScheme());
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(PlayerPrefs::GetString("controls"), "Buttons");
  SwipeRecorder rec;
  rec.Attach(*buttons);
  engine.Step();  // the buttons start, and the layout places them
  // Clicking by name goes through the UI instead of calling Left() and the others directly, so it
  // also checks that each button is wired to its own direction.
  for (const char* name : {"ButtonLeft", "ButtonRight", "ButtonUp", "ButtonDown"})
    EXPECT_TRUE(ui::ClickByName(name)) << name;
  EXPECT_EQ(rec.events, (std::vector<std::string>{"MOVE LEFT", "MOVE_END LEFT", "MOVE RIGHT", "MOVE_END RIGHT",
                                                  "MOVE UP", "MOVE_END UP", "MOVE DOWN", "MOVE_END DOWN"}));

  // All four sit inside the screen, along its bottom edge.
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  for (const RectTransform* r : buttons->object().GetComponentsInChildren<RectTransform>()) {
    // The search returns rectangles of other objects too. Searching backwards from position 0 can
    // match at the very start alone, so this keeps the names that begin with "Button".
    if (r->object().name().rfind("Button", 0) != 0) continue;
    // Corners are in world space and are turned into pixels through the UI camera. Pixel y grows
    // upwards from the bottom edge, so on a screen 800 pixels high every corner must lie between 0
    // and 200.
    for (const Vec3& corner : r->WorldCorners()) {
      const Vec3 px = uiCamera.WorldToScreen(corner);
      EXPECT_GE(px.x, 0) << r->object().name();
      EXPECT_LE(px.x, w) << r->object().name();
      EXPECT_GE(px.y, 0) << r->object().name();
      EXPECT_LE(px.y, 0.25f * h) << r->object().name();
    }
  }

  cs->GoToNextScheme();
  EXPECT_NE(dynamic_cast<ArrowsControlsDesktop*>(cs->GetActiveScheme()), nullptr) << "the cycle wraps";
  // A frame passes before the last click, so the removed buttons have left the UI by the time they
  // are looked for.
  engine.Step();
  EXPECT_FALSE(ui::ClickByName("ButtonLeft")) << "the buttons went with their scheme";
}

}  // namespace
