#pragma once
// The input snapshot: taken once per frame in the input phase and constant for the frame.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace plat {

enum class Key : std::uint8_t {
  Unknown = 0,
  Left,
  Right,
  Up,
  Down,
  Space,
  Escape,
  Return,
  Backspace,
  Tab,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};
// "LEFT", "A", "F11", "ESCAPE" ... as input scripts name them; Unknown when not a key name.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key k);

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;  // pixels, origin bottom-left, y up
  Vec2 deltaPosition;
  bool cancelled = false;  // a cancelled touch is reported as Ended with this set
};

// What happened to the game's window, as the desktop reports it (never headless unless scripted).
enum class WindowChange { FocusLost, FocusGained, Minimized, Restored };
inline std::string_view WindowChangeName(WindowChange c) {
  switch (c) {
    case WindowChange::FocusLost:
      return "lost";
    case WindowChange::FocusGained:
      return "gained";
    case WindowChange::Minimized:
      return "minimized";
    case WindowChange::Restored:
      return "restored";
  }
  return {};
}

struct InputSnapshot {
  std::vector<Touch> touches;  // in the order they began
  bool primaryDown = false, primaryHeld = false, primaryUp = false;
  Vec2 primaryPosition;
  Vec2 mousePosition;
  bool mousePresent = false;
  std::array<bool, static_cast<std::size_t>(Key::Count)> keyDown{}, keyHeld{}, keyUp{};
  bool quitRequested = false;
  bool appPaused = false, appResumed = false;  // transitions this frame
  std::vector<WindowChange> windowChanges;     // this frame's, in the order they came
  std::string textInput;                       // UTF-8 typed this frame
};

// Where snapshots come from: SDL events on desktop, an input script headless.
class IInputSource {
 public:
  virtual ~IInputSource() = default;
  // Fills the snapshot for frame `frame`, given the previous one (for held states).
  virtual void Poll(std::uint64_t frame, const InputSnapshot& previous, InputSnapshot& out) = 0;
  // Diagonal dpi as the device reports it (may be <= 0 or NaN: the input facility falls back).
  virtual float ReportedDpi() const { return 0; }
};

// Reads of this frame's snapshot (the current engine's).
int TouchCount();
Touch GetTouch(int i);
bool PrimaryDown();
bool PrimaryHeld();
bool PrimaryUp();
Vec2 PrimaryPosition();
Vec2 MousePosition();
bool KeyDown(Key k);
bool KeyHeld(Key k);
bool KeyUp(Key k);
const std::vector<WindowChange>& WindowChanges();
// Never 0: falls back to 96 on desktop and 160 on mobile and headless when the device reports
// nothing usable.
float ScreenDpi();

}  // namespace plat
