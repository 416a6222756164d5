#pragma once
// The keyboard's (and the gamepad's) way through the interface's buttons.
//
// In a menu (what `menuOpen` says: the continue, end and pause screens, any open overlay) the arrows
// and Tab move the focus through the buttons a player can press now, in reading order (top to bottom,
// then left to right, wrapping round); Return or Space press the focused button, which is the screen's
// default one until the player moves it; Escape presses the screen's back button. Outside a menu the
// arrows steer the snake and the focus leaves them alone: only Tab focuses (the top button), an arrow
// lets that focus go, and Return or Space press only a focus that Tab gave.
//
// A button takes the focus when it is active and enabled, drawn with its centre on the screen, inside
// the topmost open overlay when one is open, and the first thing the pointer would hit at its centre.
// Keys choose only once nothing drawn (in that overlay, when one is open; toasts aside) has been
// showing or hiding for kSettleSeconds: a screen sliding in takes no keys, so a key pressed as the
// snake dies does not choose for the player. A press goes through the button's pointer handlers at
// its centre, as a click does, so what a button refuses and the trace's ButtonClick read the same.
//
// The focused button wears a frame (FocusFrame) while a key was the last thing the player used; a
// click or a touch takes it off until the next key. Trace: "FocusMoved" {button} whenever the focus
// changes (null when it goes). Dump: Describe().
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "ui/UIButton.hpp"

class KeyboardFocus : public plat::Component {
 public:
  // True while a menu is up; content installs the run's rule. Without one every screen is a menu.
  static inline std::function<bool()> menuOpen;
  // How long a menu's buttons stand still before a key chooses (real time).
  static constexpr float kSettleSeconds = 0.1f;

  void OnUpdate() override;
  void OnDestroy() override;

  struct Focusable {
    UIButton* button = nullptr;
    plat::Vec2 centre;  // screen pixels, origin bottom-left, y up
  };
  // The buttons that can take the focus now, in reading order.
  std::vector<Focusable> FocusableButtons();
  UIButton* Focused() const { return focused_.get(); }
  bool HighlightShown() const;
  // {"button": the focused button's name or null, "highlight": shown, "menu": in a menu,
  //  "buttons": the focusable buttons' names in order}.
  nlohmann::json Describe();

 private:
  struct ScanResult {
    std::vector<Focusable> buttons;
    bool moving = false;  // a drawn button is showing, hiding or not shown yet
  };
  ScanResult Scan();
  void SetFocus(UIButton* button);
  void Press(const Focusable& target);
  plat::Ref<UIButton> focused_;
  plat::ObjectRef highlight_;
  bool keyboardLast_ = false;
  bool chosen_ = false;  // the player moved the focus on this screen
  float steadyFor_ = 0;  // seconds the menu's buttons have stood still
};
