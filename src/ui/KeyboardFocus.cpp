#include "ui/KeyboardFocus.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "frame/Trace.hpp"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Ui.h"
#include "ui/FocusFrame.hpp"
#include "ui/Overlay.hpp"
#include "ui/OverlayManager.hpp"
#include "ui/OverlayToast.hpp"
#include "ui/ScreenPlace.hpp"
#include "ui/UIButton.hpp"
#include "ui/UIShowHideAnimation.hpp"

namespace {

// Shown and still: no element on the way up is showing, hiding or hidden.
bool ShownAndStill(const plat::Object& o) {
  for (const plat::Object* a = &o; a; a = a->parent())
    for (const UIShowHideAnimation* animation : a->GetComponents<UIShowHideAnimation>())
      if (animation->isActiveAndEnabled() && (animation->IsAnimating() || !animation->IsShown())) return false;
  return true;
}

bool AnyKeyDown(const plat::InputSnapshot& in) {
  return std::any_of(in.keyDown.begin(), in.keyDown.end(), [](bool down) { return down; });
}

bool PointerUsed(const plat::InputSnapshot& in) {
  return in.primaryDown || std::any_of(in.touches.begin(), in.touches.end(),
                                       [](const plat::Touch& t) { return t.phase == plat::TouchPhase::Began; });
}

}  // namespace

std::vector<KeyboardFocus::Focusable> KeyboardFocus::FocusableButtons() { return Scan().buttons; }

KeyboardFocus::ScanResult KeyboardFocus::Scan() {
  ScanResult result;
  std::vector<Focusable>& out = result.buttons;
  plat::Ui* ui = plat::Ui::Current();
  if (!ui) return result;
  // Only the topmost open overlay's buttons, when one is open.
  const Overlay* top = nullptr;
  if (OverlayManager::HasInstance())
    if (const std::vector<Overlay*> open = OverlayManager::script()->VisibleOverlays(); !open.empty())
      top = open.back();

  for (plat::Graphic* g : ui->GraphicsInDrawOrder()) {
    // Only the topmost open overlay counts when one is open.
    if (top && !g->object().IsAtOrBelow(top->object())) continue;
    // Anything drawn on its way in (or not shown yet) or out: a screen is still moving. A toast
    // passing by is no screen.
    if (!ShownAndStill(g->object())) {
      if (!g->object().GetComponentInParent<OverlayToast>()) result.moving = true;
      continue;
    }
    if (!g->hitTestTarget()) continue;
    UIButton* button = g->object().GetComponentInParent<UIButton>();
    if (!button || !button->isActiveAndEnabled() || !button->IsEnabled()) continue;
    if (std::any_of(out.begin(), out.end(), [&](const Focusable& f) { return f.button == button; })) continue;
    const std::optional<plat::Vec2> centre = ScreenPlace::Of(button->object(), *g).centre;
    if (!centre) continue;
    // Nothing else (a modal mask, another screen) covers it where a press would land.
    const plat::Graphic* hit = ui->Raycast(*centre);
    if (!hit || hit->object().GetComponentInParent<UIButton>() != button) continue;
    out.push_back({button, *centre});
  }
  // Reading order: rows from the top of the screen (y up), then left to right.
  std::stable_sort(out.begin(), out.end(), [](const Focusable& a, const Focusable& b) {
    if (std::abs(a.centre.y - b.centre.y) > 0.5f) return a.centre.y > b.centre.y;
    return a.centre.x < b.centre.x;
  });
  return result;
}

void KeyboardFocus::OnUpdate() {
  const plat::InputSnapshot& in = plat::Engine::Current().input();
  if (PointerUsed(in)) keyboardLast_ = false;
  if (AnyKeyDown(in)) keyboardLast_ = true;
  using plat::Key;
  const bool menu = !menuOpen || menuOpen();
  const bool tab = plat::KeyDown(Key::Tab);
  const bool back = plat::KeyDown(Key::Left) || plat::KeyDown(Key::Up);
  const bool forward = plat::KeyDown(Key::Right) || plat::KeyDown(Key::Down);
  const bool confirm = plat::KeyDown(Key::Return) || plat::KeyDown(Key::Space);
  const bool escape = plat::KeyDown(Key::Escape);

  if (menu || focused_ || tab) {
    const ScanResult scan = Scan();
    const std::vector<Focusable>& buttons = scan.buttons;
    auto indexOf = [&](auto&& match) {
      const auto it = std::find_if(buttons.begin(), buttons.end(), match);
      return it == buttons.end() ? -1 : static_cast<int>(it - buttons.begin());
    };
    int at = indexOf([&](const Focusable& f) { return f.button == focused_.get(); });
    if (at < 0) chosen_ = false;
    // A menu's buttons choose once they have stood still for a moment: a screen sliding in or out,
    // or one that is still coming up after its state changed, takes no key.
    steadyFor_ = menu && !scan.moving ? steadyFor_ + plat::Engine::Current().time().realDeltaTime : 0;
    if (menu && steadyFor_ < kSettleSeconds) {
      if (at < 0) SetFocus(nullptr);
    } else {
      const int count = static_cast<int>(buttons.size());
      int step = 0;
      if (menu) {
        // Until the player moves it, the focus sits on the screen's default button (the first one
        // when it has none).
        if (!chosen_ && count > 0) {
          const int preferred = indexOf([](const Focusable& f) { return f.button->IsDefaultForKeys(); });
          at = preferred >= 0 ? preferred : at >= 0 ? at : 0;
        }
        step = (forward || tab) ? 1 : back ? -1 : 0;
      } else if (back || forward) {
        at = -1;  // steering: the focus Tab gave goes
      } else if (tab) {
        step = 1;
      }
      if (count > 0 && step != 0) {
        at = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
        chosen_ = true;
      }
      SetFocus(at < 0 ? nullptr : buttons[static_cast<std::size_t>(at)].button);

      if (confirm && at >= 0) {
        Press(buttons[static_cast<std::size_t>(at)]);
      } else if (escape && menu) {
        if (const int b = indexOf([](const Focusable& f) { return f.button->IsBackForKeys(); }); b >= 0)
          Press(buttons[static_cast<std::size_t>(b)]);
      }
    }
  } else {
    steadyFor_ = 0;
  }
  if (plat::Object* frame = highlight_.get()) frame->SetActive(HighlightShown());
}

void KeyboardFocus::OnDestroy() {
  if (plat::Object* frame = highlight_.get()) plat::Destroy(frame);
}

bool KeyboardFocus::HighlightShown() const { return keyboardLast_ && focused_.get(); }

void KeyboardFocus::SetFocus(UIButton* button) {
  if (focused_.get() == button) return;
  if (plat::Object* frame = highlight_.get()) plat::Destroy(frame);
  highlight_ = {};
  focused_ = plat::Ref<UIButton>(button);
  if (button) highlight_ = FocusFrame::Attach(button->object());
  Trace::Write("FocusMoved", {{"button", button ? nlohmann::json(button->object().name()) : nlohmann::json()}});
}

void KeyboardFocus::Press(const Focusable& target) {
  if (plat::Ui* ui = plat::Ui::Current()) ui->PressObject(target.button->object(), target.centre);
}

nlohmann::json KeyboardFocus::Describe() {
  nlohmann::json names = nlohmann::json::array();
  for (const Focusable& f : FocusableButtons()) names.push_back(f.button->object().name());
  const UIButton* focused = focused_.get();
  return {{"button", focused ? nlohmann::json(focused->object().name()) : nlohmann::json()},
          {"highlight", HighlightShown()},
          {"menu", !menuOpen || menuOpen()},
          {"buttons", std::move(names)}};
}
