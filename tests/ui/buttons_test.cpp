// Buttons: allowed and denied clicks, vetoes and state-gated clicks, the enabled look and its
// events, pointer presses, toggles, sort buttons and groups, buttons that need the internet, the
// attention routine and the click feedback that must never leave a button tilted or grown.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "InterfaceTestUtil.hpp"
#include "content/Catalogue.hpp"
#include "content/InterfaceContent.hpp"
#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/web/Reachability.h"
#include "services/web/InternetConnectionManager.hpp"
#include "ui/BasicToast.hpp"
#include "ui/ButtonActions.hpp"
#include "ui/ButtonAttention.hpp"
#include "ui/ButtonBase.hpp"
#include "ui/ButtonClickStateValidation.hpp"
#include "ui/ButtonComponent.hpp"
#include "ui/ButtonDeniedReaction.hpp"
#include "ui/ButtonGraphicsInfo.hpp"
#include "ui/ButtonMethodCaller.hpp"
#include "ui/ButtonOnFingerDownMethodCaller.hpp"
#include "ui/ButtonPunchScaleOnClick.hpp"
#include "ui/ButtonVisualIndicator.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/ConcreteUIButton.hpp"
#include "ui/OverlayManager.hpp"
#include "ui/SortButtonGroup.hpp"
#include "ui/ToastManager.hpp"
#include "ui/UIButtonWithInternetConnection.hpp"
#include "ui/UISortButton.hpp"
#include "ui/UIToggleButtonWithText.hpp"

using namespace plat;
using interfacetest::CountingButton;
using interfacetest::InterfaceFixture;

namespace {

// Records every hook a button calls on its components, and vetoes on demand.
class ProbeComponent : public ButtonComponent {
 public:
  // Defaults to true, so a probe that nobody sets only watches; tests write it straight after
  // AddComponent to turn the probe into a veto.
  bool allow = true;
  std::vector<std::string> calls;
  void VisuallyEnabled() override { calls.push_back("enabled"); }
  void VisuallyDisabled() override { calls.push_back("disabled"); }
  void ClickAllowed() override { calls.push_back("allowed"); }
  void ClickDenied() override { calls.push_back("denied"); }
  void OnPressed() override { calls.push_back("pressed"); }
  void OnReleased() override { calls.push_back("released"); }
  // The question itself leaves no entry in `calls`, so the exact comparisons below see only the
  // notifications that follow the verdict.
  bool AllowClick() override { return allow; }
};

// A button with a rule of its own, checked before its base's (as a screen's state-bound button does).
class RuleButton : public CountingButton {
 public:
  bool rule = true;
  // When `rule` is false the && stops here: the base check does not run and no component is asked.
  // A reason left from an earlier component veto is therefore not overwritten by asking again,
  // which the last case of the trace test depends on.
  bool CanClick() override { return rule && CountingButton::CanClick(); }
};

class ButtonsTest : public InterfaceFixture {};

// --- The core -----------------------------------------------------------------------------------

TEST_F(ButtonsTest, ClickRunsTheActionOnlyWhenActiveAndNoComponentVetoes) {
  // The length of `vetoes` is also the number of probes the button gets: an empty list means a
  // button without probes, and {true, false} means two probes of which the second refuses.
  struct Case {
    const char* name;
    bool active;
    std::vector<bool> vetoes;  // AllowClick of each component
    bool allowed;
  } cases[] = {
      {"enabled, no components", true, {}, true},
      {"enabled, all allow", true, {true, true}, true},
      {"enabled, one vetoes", true, {true, false}, false},
      {"disabled", false, {true}, false},
  };
  for (const Case& c : cases) {
    CountingButton& b = Make<CountingButton>(c.name);
    std::vector<ProbeComponent*> probes;
    for (bool allow : c.vetoes) {
      probes.push_back(&b.object().AddComponent<ProbeComponent>());
      probes.back()->allow = allow;
    }
    // Disabling comes after the probes are attached, so they hear "disabled" from it. The clear
    // that follows throws that entry away and leaves only what the click itself causes.
    if (!c.active) b.Disable();
    for (ProbeComponent* p : probes) p->calls.clear();
    b.Click();
    EXPECT_EQ(b.actions, c.allowed ? 1 : 0) << c.name;
    // The verdict goes to every probe, not just the one that caused it: in the {true, false} case
    // the probe that allowed the click must also record "denied". Comparing whole lists rules out
    // a second notification as well.
    for (ProbeComponent* p : probes)
      EXPECT_EQ(p->calls, std::vector<std::string>{c.allowed ? "allowed" : "denied"}) << c.name;
    EXPECT_EQ(b.IsEnabled(), c.active) << c.name << ": a veto never disables the button";
  }
}

TEST_F(ButtonsTest, EveryClickIsTracedWithWhyARefusedOneWasRefused) {
  struct Case {
    const char* name;
    bool active, veto, rule;
    bool vetoedBefore;  // clicked once while only the component vetoed, then with the rule set
    const char* why;    // none: allowed
  } cases[] = {
      {"allowed", true, false, true, false, nullptr},
      {"interactable off", false, false, true, false, "interactable off"},
      {"a component vetoes", true, true, true, false, "vetoed by ProbeComponent"},
      {"the button's own rule", true, false, false, false, "refused by RuleButton"},
      // Its own rule is checked first, so the earlier refusal's reason must not linger.
      {"own rule after a veto", true, true, false, true, "refused by RuleButton"},
  };
  // The process id in the name keeps test processes that run at the same time from writing to one
  // another's trace.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("doorsnake-button-trace-" + std::to_string(::getpid()) + ".jsonl");
  ASSERT_TRUE(Trace::Open(path.string()));
  for (const Case& c : cases) {
    RuleButton& b = Make<RuleButton>(c.name);
    b.object().AddComponent<ProbeComponent>().allow = !c.veto;
    if (!c.active) b.Disable();
    // At this point `rule` still has its default of true, so the refusal comes from the probe.
    // Only afterwards is the rule set to false, which makes the second click fail for a different
    // reason than the first.
    if (c.vetoedBefore) b.Click();
    b.rule = c.rule;
    b.Click();
  }
  // The trace is closed before the file is opened for reading, so the lines read back do not
  // depend on what the writer still had buffered.
  Trace::Close();
  std::vector<nlohmann::json> clicks;
  std::ifstream in(path);
  // Each line holds one JSON object, and lines of other events are skipped. Looking up "event" on
  // a mutable object that lacks it yields null, which simply compares unequal.
  for (std::string line; std::getline(in, line);)
    if (nlohmann::json j = nlohmann::json::parse(line); j["event"] == "ButtonClick") clicks.push_back(j);
  // Removal comes before the assertions because a failed ASSERT leaves the test at once and would
  // leave the file behind.
  std::filesystem::remove(path);
  // Five cases give six clicks, since the last one clicks twice. The exact size also guarantees
  // that the element picked from the end below exists.
  ASSERT_EQ(clicks.size(), std::size(cases) + 1);
  // With six entries this is index 4, the warm-up click of the last case. Erasing it afterwards
  // moves the final click from 5 to 4, so clicks[i] belongs to cases[i] again.
  EXPECT_EQ(clicks.end()[-2].value("why", ""), "vetoed by ProbeComponent");
  clicks.erase(clicks.end() - 2);  // that first click of the last case
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(clicks[i]["button"], c.name);
    EXPECT_EQ(clicks[i]["allowed"], c.why == nullptr) << c.name;
    // A line without "why" reads as an empty string here, and that is what an allowed click is
    // compared with.
    EXPECT_EQ(clicks[i].value("why", ""), c.why ? c.why : "") << c.name;
  }
}

TEST_F(ButtonsTest, EnableAndDisableMoveActiveAndLookTogetherAndRaiseOnlyOnChange) {
  CountingButton& b = Make<CountingButton>("Button");
  ProbeComponent& probe = b.object().AddComponent<ProbeComponent>();  // added after the button: joins itself
  // A new button is already enabled, so this call is no change and the probe must stay silent.
  b.Enable();
  EXPECT_TRUE(probe.calls.empty()) << "enabling an enabled button raises nothing";
  b.Disable();
  b.Disable();
  // One entry for two calls: the second Disable finds nothing to change.
  EXPECT_EQ(probe.calls, std::vector<std::string>{"disabled"});
  EXPECT_FALSE(b.IsEnabled());
  EXPECT_FALSE(b.IsVisuallyEnabled());
  b.Enable();
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"disabled", "enabled"}));
  EXPECT_TRUE(b.IsEnabled() && b.IsVisuallyEnabled());

  // The look alone: the button still takes clicks.
  b.SetVisuallyDisabled();
  b.Click();
  EXPECT_EQ(b.actions, 1);

  // A destroyed component hears nothing more.
  probe.calls.clear();
  // The frame run after this lets the destruction take effect before the button calls its
  // components again. From here on `probe` must not be read, so the test only checks that Disable
  // and Click get through and that the disabled button leaves the count at 1.
  Destroy(&probe);
  RunFrames(1);
  b.Disable();
  b.Click();
  EXPECT_EQ(b.actions, 1);
}

TEST_F(ButtonsTest, PointerPressReleaseAndClickReachTheButtonAndItsComponents) {
  CountingButton& b = Make<CountingButton>("Pressable");
  ProbeComponent& probe = b.object().AddComponent<ProbeComponent>();
  RunFrames(1);  // started: pointer events reach it
  // The click is queued by object name and handled in the next frame, so the expectations need
  // that frame to have run.
  ui->QueueClick("Pressable");
  RunFrames(1);
  // The order matters: press and release arrive first, and the verdict on the click comes last.
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"pressed", "released", "allowed"}));
  EXPECT_EQ(b.actions, 1);
}

TEST_F(ButtonsTest, StateValidationLetsClicksThroughOnlyInTheScreensStates) {
  // Each state is a single bit, so one int can hold a set of them: TITLE | IN_GAME is 12.
  constexpr int TITLE = 8, IN_GAME = 4, OVERLAY = 16, PAUSED = 128;
  struct Case {
    const char* name;
    std::optional<int> state;  // none: nothing owns the interface states
    int allowed;
    bool clicks;
  } cases[] = {
      {"no state owner", std::nullopt, TITLE, true},
      {"no state entered yet", 0, TITLE, true},
      {"in an allowed state", TITLE, TITLE | IN_GAME, true},
      {"in another state", PAUSED, TITLE | IN_GAME, false},
      {"a state with one bit outside the set", TITLE | OVERLAY, TITLE, false},
  };
  for (const Case& c : cases) {
    CountingButton& b = Make<CountingButton>(c.name);
    // A state passes only if all of its bits lie in this set. TITLE | OVERLAY is 24; against an
    // allowed 8 the bit 16 is left over, so the click is refused although TITLE itself matches.
    // State 0 has no bit outside any set and passes.
    b.object().AddComponent<ButtonClickStateValidation>().allowClicksWhen = c.allowed;
    // The hook is static and shared by all buttons, so it is reset for each case; otherwise a case
    // without an owner would see the state of the one before it.
    ButtonClickStateValidation::currentState = nullptr;
    // The lambda copies `state`, because the hook lives on after this statement while the variable
    // does not.
    if (const std::optional<int> state = c.state) ButtonClickStateValidation::currentState = [state] { return state; };
    b.Click();
    EXPECT_EQ(b.actions, c.clicks ? 1 : 0) << c.name;
  }
}

TEST_F(ButtonsTest, MethodCallersRunTheirActionsAndAuthoredNamesResolveOnlyFromTheRegistry) {
  std::vector<std::string> trace;
  ButtonMethodCaller& caller = Make<ButtonMethodCaller>("Caller");
  // The actions run in list order, which the trace checks by expecting "a" before "b".
  caller.onClick = {[&] { trace.push_back("a"); }, [&] { trace.push_back("b"); }};
  caller.Click();
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));

  ButtonOnFingerDownMethodCaller& down = Make<ButtonOnFingerDownMethodCaller>("Down");
  // Listening to the event next to the `onDown` list shows their order: the event is raised first
  // and the authored actions follow.
  down.OnPressed.Subscribe(Owner::Process(), ListenerKey("t"), [&] { trace.push_back("pressed"); });
  down.onDown = {[&] { trace.push_back("down"); }};
  trace.clear();
  down.Pressed();
  down.Click();
  EXPECT_EQ(trace, (std::vector<std::string>{"pressed", "down"})) << "the press acts, the click does not";

  // Authored: names must be registered actions; an unknown one is a load error, never a call.
  ButtonActions::Register("OpenShop", [&] { trace.push_back("shop"); });
  // These braces build an object whose "onClick" value is an array of names, the form an authored
  // template would give.
  const nlohmann::json good = {{"onClick", {"OpenShop"}}};
  const nlohmann::json bad = {{"onClick", {"OpenShop", "DeleteEverything"}}};
  ButtonMethodCaller& authored = Make<ButtonMethodCaller>("Authored");
  LogCapture log;
  authored.ReadFields(FieldReader(bad, "templates/Shop"));
  // One unknown name empties the whole list: OpenShop is registered and stands first, yet it is
  // not kept, so a button never runs half of what was authored.
  EXPECT_TRUE(authored.onClick.empty());
  EXPECT_TRUE(log.ContainsSubstring("DeleteEverything"));
  // Reading again into the same component shows that the rejected fields left nothing behind: the
  // list now holds the one good action.
  authored.ReadFields(FieldReader(good, "templates/Shop"));
  trace.clear();
  authored.Click();
  EXPECT_EQ(trace, std::vector<std::string>{"shop"});
}

// --- Toggles -------------------------------------------------------------------------------------

class LabelToggle : public UIToggleButtonWithText {
 public:
  // Looks and actions share one list, so a test can check their order against each other as well
  // as their number.
  std::vector<std::string> trace;
  void SetVisualOn() override {
    // The base runs first so that the label is really updated; the entry is only added on top of
    // that.
    UIToggleButtonWithText::SetVisualOn();
    trace.push_back("look on");
  }
  void SetVisualOff() override {
    UIToggleButtonWithText::SetVisualOff();
    trace.push_back("look off");
  }
  void OnAction() override { trace.push_back("on"); }
  void OffAction() override { trace.push_back("off"); }
};

TEST_F(ButtonsTest, ToggleSetsOnlyItsLookAtStartAndActsOnEachChange) {
  struct Case {
    const char* name;
    // Two ways to begin switched on: `startOn` is the authored wish, `isOn` a state already set.
    // Either one alone must give the "on" look.
    bool startOn, isOn;
    const char* look;
  } cases[] = {
      {"off", false, false, "look off"},
      {"startOn", true, false, "look on"},
      {"already on", false, true, "look on"},
  };
  for (const Case& c : cases) {
    LabelToggle& t = Make<LabelToggle>(c.name);
    // Both fields have to be written before the first frame, because that frame starts the toggle
    // and picks its look from them.
    t.startOn = c.startOn;
    t._isOn = c.isOn;
    RunFrames(1);
    EXPECT_EQ(t.trace, std::vector<std::string>{c.look}) << c.name << ": no action at start";
  }

  // A fresh toggle, whose start look is cleared away. Five calls follow, but only three change the
  // state, and each change adds its look and then its action: six entries.
  LabelToggle& t = Make<LabelToggle>("Toggle");
  RunFrames(1);
  t.trace.clear();
  t.Click();
  t.TurnOn();  // already on: nothing
  t.Click();
  t.TurnOff();  // already off: nothing
  t.TurnOn();
  EXPECT_EQ(t.trace, (std::vector<std::string>{"look on", "on", "look off", "off", "look on", "on"}));
  EXPECT_TRUE(t.IsOn());
}

// Language tables in a folder of their own for as long as it lives.
struct TempTables {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("doorsnake_tables_" + std::to_string(::getpid()));
  // Both tables hold the same two terms with different words, so a label's text tells which
  // language it was resolved in. The files have to exist before Loc is pointed at their folder.
  TempTables() {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "en.json") << R"({"language":"English","code":"en","terms":{"T/On":"On","T/Off":"Off"}})";
    std::ofstream(dir / "de.json") << R"({"language":"Deutsch","code":"de","terms":{"T/On":"An","T/Off":"Aus"}})";
    Loc::SetTablesDirectory(dir.string());
  }
  ~TempTables() {
    // Loc is moved off the folder before the folder is deleted, so it is not left pointing at
    // something that is gone.
    Loc::SetTablesDirectory("");
    std::filesystem::remove_all(dir);
  }
};

TEST_F(ButtonsTest, ToggleLabelShowsTheLocalizedStateAndFollowsALanguageChange) {
  // Created before the toggle, so that the tables are in place when its label first resolves a
  // term.
  TempTables tables;

  LabelToggle& t = Make<LabelToggle>("Toggle");
  ObjectRef label = engine.CreateObject("Label", &t.object());
  // The text and both terms are set before the first frame, since that is when the toggle writes
  // its label for the first time.
  t.text = Ref<Text>(&label->AddComponent<Text>());
  t.onString = "T/On";
  t.offString = "T/Off";
  RunFrames(1);
  EXPECT_EQ(t.text->text(), "Off");
  t.Click();
  EXPECT_EQ(t.text->text(), "On");
  // No click and no frame follow: the label has to react to the language change by itself, keeping
  // the state "on" and changing only the word.
  ASSERT_TRUE(Loc::SetLanguage("de"));
  EXPECT_EQ(t.text->text(), "An");
}

// --- Sort buttons ----------------------------------------------------------------------------------

class LookSortButton : public UISortButton {
 public:
  // Looks and modes are recorded apart because they can differ: a reset by the group changes the
  // look without announcing a mode.
  std::vector<std::string> looks;
  std::vector<SortMode> modes;  // from its own OnSortModeChange
  void OnCreate() override {
    // The base's creation step runs first, and the test's own listener is added after it.
    UISortButton::OnCreate();
    OnSortModeChange.Subscribe(Owner(this), ListenerKey("modes"),
                               [this](UISortButton&, SortMode m) { modes.push_back(m); });
  }
  // The three look hooks only record and draw nothing, so these buttons need no graphics.
  void SetNone() override { looks.push_back("none"); }
  void SetAscending() override { looks.push_back("asc"); }
  void SetDescending() override { looks.push_back("desc"); }
};

TEST_F(ButtonsTest, SortButtonStepsAscendingDescendingNoneAndAGroupResetsThePreviousOne) {
  using M = UISortButton::SortMode;
  // Starts at NONE, as the third click returning there shows. The button is reused with the group
  // below and is back at NONE by then.
  LookSortButton& a = Make<LookSortButton>("A");
  a.Click();
  a.Click();
  a.Click();
  EXPECT_EQ(a.modes, (std::vector<M>{M::ASCENDING, M::DESCENDING, M::NONE}));
  EXPECT_EQ(a.looks, (std::vector<std::string>{"asc", "desc", "none"}));

  ObjectRef groupObject = engine.CreateObject("Group");
  LookSortButton& b = Make<LookSortButton>("B");
  // Adding a component to an inactive object holds back its creation step until SetActive(true),
  // which leaves time to fill the list.
  groupObject->SetActive(false);  // the list is set before its creation step
  SortButtonGroup& group = groupObject->AddComponent<SortButtonGroup>();
  group._sortButtons = {Ref<UISortButton>(&a), Ref<UISortButton>(&b)};
  groupObject->SetActive(true);

  a.modes.clear();
  a.looks.clear();
  a.Click();  // A sorts ascending
  b.Click();  // B takes over: A's look goes back to its start mode, without an event
  EXPECT_EQ(a.modes, std::vector<M>{M::ASCENDING});
  // The second look comes from B's click. The list of modes above stays at one entry, so code that
  // listens for mode changes hears nothing of this reset.
  EXPECT_EQ(a.looks, (std::vector<std::string>{"asc", "none"}));
  EXPECT_EQ(a.GetSortMode(), M::NONE);
  EXPECT_EQ(b.GetSortMode(), M::ASCENDING);
  // B moves on to its next mode, and the group must not treat that as a takeover: A still has just
  // "asc" and "none".
  b.Click();  // still the active one: A is left alone
  EXPECT_EQ(a.looks.size(), 2u);
}

// --- Buttons that need the internet --------------------------------------------------------------

class OnlineButton : public UIButtonWithInternetConnection {
 public:
  int actions = 0;
  void ClickAction() override { ++actions; }
};

class InternetButtonsTest : public InterfaceFixture {
 public:
  InternetButtonsTest() { content::RegisterCatalogue(engine); }
  int ToastCount() { return static_cast<int>(ToastManager::script()->CurrentToasts().size()); }
  // Gives an empty string both when no toast is shown and when the first one is of another type,
  // so a wrong toast fails the comparison instead of dereferencing null.
  std::string ToastText() {
    auto toasts = ToastManager::script()->CurrentToasts();
    auto* basic = toasts.empty() ? nullptr : dynamic_cast<BasicToast*>(toasts.front());
    return basic ? basic->GetText() : "";
  }
  // Initialised before the constructor body runs, so a test in this suite begins with the network
  // unreachable until it sets something else.
  ScopedReachability reachability{kNotReachable};
};

TEST_F(InternetButtonsTest, TheManagerPollsOnceASecondAndAnnouncesEachChange) {
  InternetConnectionManager* m = InternetConnectionManager::script();
  std::vector<std::string> trace;
  m->onConnectionChange.Subscribe(Owner::Process(), ListenerKey("t"), [&] { trace.push_back("change"); });
  m->onConnected.Subscribe(Owner::Process(), ListenerKey("t"), [&] { trace.push_back("connected"); });
  m->onDisconnected.Subscribe(Owner::Process(), ListenerKey("t"), [&] { trace.push_back("disconnected"); });
  // Longer than one poll interval, so at least one poll has seen the unchanged state. The extra
  // half second also keeps the later checks away from the moment of polling: each one-second run
  // then holds one poll.
  RunSeconds(1.5);
  EXPECT_TRUE(trace.empty()) << "offline at start raises nothing";

  reachability.Set(kReachableViaLocalAreaNetwork);
  RunSeconds(1);
  reachability.Set(kReachableViaCarrierDataNetwork);  // both count as connected: announced again
  RunSeconds(1);
  reachability.Set(kNotReachable);
  RunSeconds(1);
  // Three changes give six entries, the general event before the specific one each time. Moving
  // from local network to carrier counts as a change although both are connected.
  EXPECT_EQ(trace, (std::vector<std::string>{"change", "connected", "change", "connected", "change", "disconnected"}));
  EXPECT_FALSE(m->IsConnected());
}

TEST_F(InternetButtonsTest, OfflineClickShowsTheNoInternetToastAndForceOnlineMakesItClickable) {
  OnlineButton& b = Make<OnlineButton>("Online");
  // The first frame starts the button, which takes over the offline state and disables itself.
  RunFrames(1);
  EXPECT_FALSE(b.IsEnabled());
  b.OnDisconnected();  // a repeated loss must not add a second toast listener
  EXPECT_EQ(b.OnClickDenied.ListenerCount(), 1u);
  b.Click();
  EXPECT_EQ(b.actions, 0);
  EXPECT_EQ(ToastCount(), 1);
  EXPECT_EQ(ToastText(), "No internet connection");

  // The network is still unreachable; the override alone makes the button clickable.
  b.ForceOnline();
  RunSeconds(3);  // the toast has gone
  // The first toast must be gone before the next click, or the zero expected after it would say
  // nothing about that click.
  ASSERT_EQ(ToastCount(), 0);
  b.Click();
  EXPECT_EQ(b.actions, 1);
  EXPECT_EQ(ToastCount(), 0);

  // Back to the connection's word: reachable through the network, the poll enables it.
  b.DisableForceOnline();
  // The network has not come back yet, so dropping the override disables the button at once,
  // without waiting for a poll.
  EXPECT_FALSE(b.IsEnabled());
  reachability.Set(kReachableViaLocalAreaNetwork);
  RunSeconds(1);
  EXPECT_TRUE(b.IsEnabled());
  b.Click();
  EXPECT_EQ(b.actions, 2);
  // Coming online also takes away the listener that showed the toast, so a button refused later
  // for another reason would not blame the connection.
  EXPECT_EQ(b.OnClickDenied.ListenerCount(), 0u);
}

// --- Attention and click feedback ------------------------------------------------------------------

class CountingAttention : public ButtonAttention {
 public:
  int plays = 0;
  // Replaces the animation with a counter, so the test measures the rhythm of the routine alone
  // and no tween touches the button.
  void AttentionAnimation() override { ++plays; }
};

TEST_F(ButtonsTest, AttentionPlaysEveryTimePlusDelayAndHoldsStillWhileAnOverlayIsOpen) {
  ConcreteUIButton& b = Make<ConcreteUIButton>("Egg");
  CountingAttention& attention = b.object().AddComponent<CountingAttention>();
  attention.pauseAttentionSeekingWhenOverlaysAreVisible = true;
  RunFrames(1);  // starts looking: the first pulse at once
  EXPECT_EQ(attention.plays, 1);
  // The waits fit the default timing. With pulses at 0, T and 2T, seeing two by 1.2 seconds and
  // three by 2.4 requires T to be above 0.8 and at most about 1.2 seconds; a change of the
  // defaults beyond that breaks these counts.
  RunSeconds(1.2);
  EXPECT_EQ(attention.plays, 2);
  RunSeconds(1.2);
  EXPECT_EQ(attention.plays, 3);

  // While an overlay is visible the routine keeps its beat but plays nothing.
  class Dialog : public Overlay {};
  ObjectRef dialog = engine.CreateObject("Dialog");
  OverlayManager::script()->AddOverlay(&dialog->AddComponent<Dialog>(), false);
  // Long enough for two pulses, both of which must be swallowed.
  RunSeconds(2.4);
  EXPECT_EQ(attention.plays, 3);
  dialog->GetComponent<Dialog>()->Close();
  RunSeconds(1.2);
  EXPECT_EQ(attention.plays, 4);

  // A press stops it; a disabled look keeps it stopped; enabling starts it again.
  b.Pressed();
  RunSeconds(2.4);
  EXPECT_EQ(attention.plays, 4);
  EXPECT_FALSE(attention.IsLookingForAttention());
  b.Disable();
  b.Enable();
  // No frame runs between Enable and this check: the new search plays its first pulse immediately,
  // just as at the start.
  EXPECT_EQ(attention.plays, 5);

  // Hidden with its screen and shown again, it keeps asking.
  b.object().SetActive(false);
  RunSeconds(2.4);
  b.object().SetActive(true);
  // Goes up by exactly one, which covers two things: nothing played during the 2.4 hidden seconds,
  // and showing the object again pulses at once.
  EXPECT_EQ(attention.plays, 6);
  RunSeconds(1.2);
  EXPECT_EQ(attention.plays, 7);
}

TEST_F(ButtonsTest, DeniedReactionInterruptedMidWobbleLeavesTheButtonUprightAtItsScale) {
  ConcreteUIButton& b = Make<ConcreteUIButton>("Buy");
  ButtonDeniedReaction& denied = b.object().AddComponent<ButtonDeniedReaction>();
  // The timings are fixed here because the frame counts below depend on them. At 64 frames a
  // second a leg of 0.1 seconds lasts 6.4 frames, so 3, 8 and 13 frames fall into the legs ending
  // at 6.4, 12.8 and 19.2.
  denied.shakeAmount = 12;
  denied.shakeTime = 0.1f;
  denied.scaleTime = 0.1f;
  denied.scaleAmount = 1.2f;
  denied.startRotate = 0;
  // Disabled, so that every click below is a refusal and starts the wobble.
  b.Disable();
  RunFrames(1);
  for (int frames : {3, 8, 13}) {  // inside the first, second and third leg
    b.Click();
    RunFrames(frames);
    EXPECT_NE(b.transform().localEulerAngles().z, 0.0f) << "wobbling after " << frames << " frames";
    // What the next refusal (or any other feedback) does first: complete and stop the node's tweens.
    Tweens::KillTweens(&b.object(), true);
    EXPECT_EQ(b.transform().localEulerAngles().z, 0.0f) << "completed after " << frames << " frames";
    EXPECT_EQ(b.transform().localScale(), (Vec3{1, 1, 1})) << "completed after " << frames << " frames";
    // Outlasts the whole wobble of about 0.3 seconds, so a later leg that survived the kill would
    // show up as a new tilt.
    RunSeconds(0.5);
    EXPECT_EQ(b.transform().localEulerAngles().z, 0.0f) << "nothing left running after " << frames << " frames";
  }
  // A refusal during a refusal ends upright too.
  b.Click();
  // Still inside the first leg, so the second refusal meets a tilted button. It must not take that
  // tilt as the pose to return to.
  RunFrames(5);
  b.Click();
  RunSeconds(0.5);
  EXPECT_EQ(b.transform().localEulerAngles().z, 0.0f);
  EXPECT_EQ(b.transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(ButtonsTest, PunchOnQuickClicksEndsAtTheButtonsOwnScale) {
  ConcreteUIButton& b = Make<ConcreteUIButton>("Play");
  b.object().AddComponent<ButtonPunchScaleOnClick>();
  b.Click();
  // Each of the next clicks lands in the middle of a punch. If a punch took the scale it finds as
  // its resting scale, the growth would add up and the button would not end at exactly 1.
  RunFrames(3);
  EXPECT_NE(b.transform().localScale().x, 1.0f);
  b.Click();
  RunFrames(2);
  b.Click();
  RunSeconds(0.5);
  EXPECT_EQ(b.transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(ButtonsTest, VisualIndicatorShowsTheCurrentLookFromTheStartAndOnEachChange) {
  ColorSwatch onColor({1, 1, 1, 1}), offColor({0.5f, 0.5f, 0.5f, 1});
  ButtonGraphicsInfo info;
  // Only the enabled look gets a background; the disabled one stays unset, which is why the image
  // is expected to have no sprite while the button is disabled.
  info.enabledBackgroundGraphic = Sprites::White();
  info.enabledGraphicsColor = &onColor;
  info.disabledGraphicsColor = &offColor;

  ConcreteUIButton& b = Make<ConcreteUIButton>("Buy");
  // Disabled before the indicator exists, so the indicator cannot learn it from an event and has
  // to ask the button for its current look.
  b.Disable();
  ObjectRef label = engine.CreateObject("Label", &b.object());
  Text& text = label->AddComponent<Text>("99");
  ButtonVisualIndicator& indicator = b.object().AddComponent<ButtonVisualIndicator>();
  indicator._background = Ref<Image>(b.object().GetComponent<Image>());
  indicator._graphics = {Ref<Graphic>(&text)};
  // Applies the matching look straight away: the checks that follow run without a frame in
  // between.
  indicator.ChangeButtonGraphicsInfo(&info);
  EXPECT_EQ(text.color(), offColor.color) << "disabled from the start";
  EXPECT_EQ(b.object().GetComponent<Image>()->sprite(), nullptr);
  b.Enable();
  EXPECT_EQ(text.color(), onColor.color);
  EXPECT_EQ(b.object().GetComponent<Image>()->sprite(), Sprites::White());
}

}  // namespace
