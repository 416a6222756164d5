// The keyboard focus: which buttons take it and in what order, the default and back buttons, the
// topmost overlay's hold on it, what a press does, screens still moving, and the arrows left alone
// outside menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceTestUtil.hpp"
#include "platform/input/Input.h"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/ButtonComponent.hpp"
#include "ui/KeyboardFocus.hpp"
#include "ui/OverlayManager.hpp"
#include "ui/SettingsOverlay.hpp"
#include "ui/ToastManager.hpp"
#include "ui/UIButton.hpp"
#include "ui/UIScaleAnimation.hpp"
#include "ui/UIShowHideAnimation.hpp"

using namespace plat;
using interfacetest::CountingButton;
using interfacetest::InterfaceFixture;

namespace {

class DefaultButton : public CountingButton {
 public:
  bool IsDefaultForKeys() const override { return true; }
};

class BackButton : public CountingButton {
 public:
  bool IsBackForKeys() const override { return true; }
};

// Records what reaches a button's components, and vetoes on demand.
class ProbeComponent : public ButtonComponent {
 public:
  bool allow = true;
  std::vector<std::string> calls;
  void ClickAllowed() override { calls.push_back("allowed"); }
  void ClickDenied() override { calls.push_back("denied"); }
  void OnPressed() override { calls.push_back("pressed"); }
  void OnReleased() override { calls.push_back("released"); }
  bool AllowClick() override { return allow; }
};

class FocusTest : public InterfaceFixture {
 public:
  ~FocusTest() override { KeyboardFocus::menuOpen = nullptr; }

  template <class B = CountingButton>
  B& Place(const std::string& name, Vec2 at) {
    B& b = Make<B>(name);
    RectTransform::Of(b.object())->SetAnchoredPosition(at);
    return b;
  }

  // A fresh focus component, given time to see its screen stand still.
  KeyboardFocus& NewFocus() {
    if (focusObject) engine.DestroyNow(focusObject.get());
    focusObject = engine.CreateObject("Focus");
    KeyboardFocus& focus = focusObject->AddComponent<KeyboardFocus>();
    RunSeconds(2 * KeyboardFocus::kSettleSeconds);
    return focus;
  }

  // The key is down for one frame.
  void Press(Key k) {
    engine.MutableInput().keyDown[static_cast<std::size_t>(k)] = true;
    RunFrames(1);
    engine.MutableInput().keyDown[static_cast<std::size_t>(k)] = false;
  }

  static std::string Name(const KeyboardFocus& focus) {
    return focus.Focused() ? focus.Focused()->object().name() : std::string("none");
  }

  static std::vector<std::string> Names(KeyboardFocus& focus) {
    std::vector<std::string> names;
    for (const KeyboardFocus::Focusable& f : focus.FocusableButtons()) names.push_back(f.button->object().name());
    return names;
  }

  ObjectRef focusObject;
};

// Four buttons in two rows, and four that cannot take the focus.
class FocusOrderTest : public FocusTest {
 public:
  FocusOrderTest() {
    Place("BottomRow", {0, -300});
    Place("TopRight", {250, 300});
    Place("Middle", {0, 0});
    Place("TopLeft", {-250, 300});
    Place("Disabled", {0, 150}).Disable();
    Place("Inactive", {0, -150}).object().SetActive(false);
    Place("OffScreen", {5000, 0});
    Place("Covered", {0, -450});
    ObjectRef cover = engine.CreateObject("Cover", canvasObject.get());
    RectTransform::Ensure(*cover).SetSizeDelta({300, 150});
    RectTransform::Of(*cover)->SetAnchoredPosition({0, -450});
    cover->AddComponent<Image>();
  }
};

TEST_F(FocusOrderTest, OnlyPressableButtonsTakeTheFocusInReadingOrderAndTheKeysStepRoundThem) {
  KeyboardFocus& focus = NewFocus();
  EXPECT_EQ(Names(focus), (std::vector<std::string>{"TopLeft", "TopRight", "Middle", "BottomRow"}));

  using K = Key;
  struct Case {
    const char* what;
    std::vector<Key> keys;
    const char* focused;
  } cases[] = {
      {"the first button when the screen has no default", {}, "TopLeft"},
      {"Tab steps forward", {K::Tab}, "TopRight"},
      {"Down and Right step forward", {K::Down, K::Right}, "Middle"},
      {"Up before the first wraps to the last", {K::Up}, "BottomRow"},
      {"Left steps back", {K::Tab, K::Tab, K::Left}, "TopRight"},
      {"forward past the last wraps to the first", {K::Up, K::Down}, "TopLeft"},
      {"other keys leave it", {K::A, K::F3}, "TopLeft"},
  };
  for (const Case& c : cases) {
    KeyboardFocus& f = NewFocus();
    for (Key k : c.keys) Press(k);
    EXPECT_EQ(Name(f), c.focused) << c.what;
  }
}

TEST_F(FocusOrderTest, TheDefaultButtonHoldsTheFocusUntilThePlayerMovesIt) {
  Place<DefaultButton>("Default", {0, -600});
  KeyboardFocus& focus = NewFocus();
  EXPECT_EQ(Name(focus), "Default");
  Press(Key::Tab);  // wraps from the last to the first
  EXPECT_EQ(Name(focus), "TopLeft");
  RunSeconds(1);
  EXPECT_EQ(Name(focus), "TopLeft");
}

TEST_F(FocusTest, OnlyTheTopmostOverlaysButtonsTakeTheFocusAndEscapeClosesIt) {
  Place("UnderTheOverlay", {0, 0});
  CountingButton& back = Place<BackButton>("Back", {0, 300});
  KeyboardFocus& focus = NewFocus();
  ASSERT_EQ(Names(focus), (std::vector<std::string>{"Back", "UnderTheOverlay"}));

  OverlayManager* overlays = OverlayManager::script();
  ASSERT_NE(overlays, nullptr);
  Ref<Overlay> settings(overlays->CreateAndAddOverlay<SettingsOverlay>(false));
  ASSERT_TRUE(settings);
  RunSeconds(1);  // opened and standing
  EXPECT_EQ(Names(focus), (std::vector<std::string>{"ToggleSound", "ToggleMusic", "ButtonControls", "ButtonClose"}));
  EXPECT_EQ(Name(focus), "ToggleSound");

  Press(Key::Escape);  // the overlay's close button, not the screen's back button under it
  RunSeconds(1);
  EXPECT_FALSE(settings);
  EXPECT_FALSE(overlays->HasVisibleOverlay());
  EXPECT_EQ(back.actions, 0);
  EXPECT_EQ(Names(focus), (std::vector<std::string>{"Back", "UnderTheOverlay"}));

  Press(Key::Escape);  // now the screen's own back button
  EXPECT_EQ(back.actions, 1);
}

TEST_F(FocusTest, ReturnAndSpacePressTheFocusedButtonThroughThePointerPath) {
  struct Case {
    const char* what;
    Key key;
    bool allow;
    std::vector<std::string> calls;
    int actions;
  } cases[] = {
      {"Return", Key::Return, true, {"pressed", "released", "allowed"}, 1},
      {"Space", Key::Space, true, {"pressed", "released", "allowed"}, 1},
      {"a refused click stays refused", Key::Return, false, {"pressed", "released", "denied"}, 0},
  };
  for (const Case& c : cases) {
    CountingButton& b = Place(c.what, {0, 0});
    ProbeComponent& probe = b.object().AddComponent<ProbeComponent>();
    probe.allow = c.allow;
    KeyboardFocus& focus = NewFocus();
    ASSERT_EQ(Name(focus), c.what);
    EXPECT_FALSE(focus.HighlightShown());  // no key used yet
    Press(c.key);
    EXPECT_EQ(probe.calls, c.calls) << c.what;
    EXPECT_EQ(b.actions, c.actions) << c.what;
    EXPECT_TRUE(focus.HighlightShown()) << c.what;
    ASSERT_NE(b.object().FindChild("FocusHighlight"), nullptr) << c.what;
    EXPECT_TRUE(b.object().FindChild("FocusHighlight")->activeSelf()) << c.what;
    engine.DestroyNow(&b.object());
  }
}

// A screen sliding in takes no key until it has stood still a moment; a toast passing by holds nothing.
TEST_F(FocusTest, KeysWaitForAScreenToStandButNotForAToast) {
  CountingButton& button = Place("Sliding", {0, 0});
  UIShowHideAnimation& slide = button.object().AddComponent<UIShowHideAnimation>();
  AnimationTimingData timing(0.5f, 0);
  AnimationEasingData easing(Ease::Linear);
  slide.SetTimingData(&timing);
  slide.SetHideTimingData(&timing);
  slide.SetEasingData(&easing);
  slide.SetHideEasingData(&easing);
  slide.object().AddComponent<UIScaleAnimation>();
  KeyboardFocus& focus = NewFocus();
  slide.Hide(true);
  slide.Show();
  RunSeconds(0.25);
  Press(Key::Return);
  EXPECT_EQ(button.actions, 0) << "pressed while it slid in";
  EXPECT_EQ(Name(focus), "none");
  RunSeconds(0.25 + KeyboardFocus::kSettleSeconds);
  Press(Key::Return);
  EXPECT_EQ(button.actions, 1);

  ToastManager* toasts = ToastManager::script();
  ASSERT_NE(toasts, nullptr);
  ASSERT_NE(toasts->ShowToast(std::string("Sound off")), nullptr);
  RunFrames(2);  // the toast is on its way in
  Press(Key::Space);
  EXPECT_EQ(button.actions, 2);
}

TEST_F(FocusTest, OutsideMenusTheArrowsSteerAndOnlyTabFocuses) {
  bool menu = false;
  KeyboardFocus::menuOpen = [&menu] { return menu; };
  CountingButton& top = Place("Top", {0, 300});
  Place("Below", {0, 0});
  KeyboardFocus& focus = NewFocus();
  EXPECT_EQ(Name(focus), "none");
  Press(Key::Down);
  Press(Key::Return);
  EXPECT_EQ(Name(focus), "none");
  EXPECT_EQ(top.actions, 0);

  Press(Key::Tab);
  EXPECT_EQ(Name(focus), "Top");
  Press(Key::Left);  // a turn: the focus goes and the arrow is the snake's
  EXPECT_EQ(Name(focus), "none");
  Press(Key::Space);
  EXPECT_EQ(top.actions, 0);

  Press(Key::Tab);
  Press(Key::Return);
  EXPECT_EQ(top.actions, 1);

  menu = true;  // a menu comes up: after a moment the arrows move the focus
  RunSeconds(2 * KeyboardFocus::kSettleSeconds);
  Press(Key::Down);
  EXPECT_EQ(Name(focus), "Below");
}

}  // namespace
