/*
 * Turns SDL's queued events into one input snapshot per Poll. Keys, mouse and fingers feed the
 * tracker, and controller events reach it as keys through gamepad_; quit, text and window changes
 * are written to the snapshot directly. Once the queue is empty the tracker adds its own state.
 * Pausing is remembered between polls, so repeated window events count once, and a resume can be
 * held over to the next poll.
 */
#include "platform/backend/desktop/SdlInput.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace plat {
namespace {

// The three ranges are mapped by offset, so Key must list its letters, digits and function keys
// consecutively and in SDL's order: SDLK_c is SDLK_a + 2 and becomes Key::A + 2. Keys without a
// mapping become Unknown.
Key KeyFromSdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_AC_BACK:
      return Key::Escape;  // Android's back button: the game's "back" key
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    default:
      return Key::Unknown;
  }
}

// The window an event belongs to; finger events from some drivers carry no id.
SDL_Window* EventWindow(Uint32 windowId) {
  // An id whose window is already gone falls back to the current GL window too, so the result is
  // null only when there is none.
  SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
  return w ? w : SDL_GL_GetCurrentWindow();
}

// Window coordinates (points, origin top-left, y down) to drawable pixels (origin bottom-left, y up).
Vec2 WindowToPixels(Uint32 windowId, float x, float y) {
  SDL_Window* window = EventWindow(windowId);
  if (!window) return {x, y};
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  if (ww <= 0 || wh <= 0) return {x, y};
  const float rx = static_cast<float>(dw) / static_cast<float>(ww),
              ry = static_cast<float>(dh) / static_cast<float>(wh);
  // Flipping y uses the window's height, before scaling. With an 800x600 window and a 1600x1200
  // drawable, the point (100, 50) becomes (200, 1100).
  return {x * rx, (static_cast<float>(wh) - y) * ry};
}

// Normalised touch coordinates (0..1, origin top-left) to drawable pixels.
Vec2 TouchToPixels(Uint32 windowId, float x, float y) {
  SDL_Window* window = EventWindow(windowId);
  int dw = 0, dh = 0;
  if (window) SDL_GL_GetDrawableSize(window, &dw, &dh);
  // Needs no window size, because the input is already a fraction: y 0.25 on a drawable 1000
  // pixels high becomes 750.
  return {x * static_cast<float>(dw), (1.0f - y) * static_cast<float>(dh)};
}

GamepadKeys::Button PadButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadKeys::Button::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadKeys::Button::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadKeys::Button::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadKeys::Button::DpadDown;
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadKeys::Button::A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadKeys::Button::B;
    default:
      return GamepadKeys::Button::Other;
  }
}

GamepadKeys::Axis PadAxis(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadKeys::Axis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadKeys::Axis::LeftY;
    default:
      return GamepadKeys::Axis::Other;
  }
}

}  // namespace

SdlInput::SdlInput() {
  // Touches are ours to turn into the primary pointer; SDL's own emulation both ways would
  // double every tap.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0)
    eventsStarted_ = true;
  else
    Log::Error(std::string("input not started: ") + SDL_GetError());
  // Controllers are optional: without the subsystem the keyboard and touch still work.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    controllersStarted_ = true;
  else
    Log::Warning(std::string("game controllers not available: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
  // Each subsystem is quit only if its own start succeeded, since SDL counts starts and quits, and
  // in the reverse order of starting.
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Held input is released even when already paused, but the pause is reported only on the first
// call. Minimising and hiding may both arrive for one action and still give one appPaused.
void SdlInput::Pause(InputSnapshot& out) {
  tracker_.ReleaseAll();
  if (paused_) return;
  paused_ = true;
  out.appPaused = true;
  out.windowChanges.push_back(WindowChange::Minimized);  // a phone's app sent to the background too
}

// Does nothing unless a pause came before, so the shown or maximised event of a window that was
// never paused is no resume. Restored is recorded in this poll even when appResumed has to wait
// for the next one.
void SdlInput::Resume(InputSnapshot& out) {
  if (!paused_) return;
  paused_ = false;
  out.windowChanges.push_back(WindowChange::Restored);
  // Paused and resumed within one poll: the resume goes to the next frame so both steps run.
  if (out.appPaused)
    resumeNextFrame_ = true;
  else
    out.appResumed = true;
}

void SdlInput::Poll(std::uint64_t /*frame*/, const InputSnapshot& /*previous*/, InputSnapshot& out) {
  // Starts from an empty snapshot, so one-time flags, text and window changes do not carry over
  // from the last frame.
  out = InputSnapshot{};
  // Delivers the resume held back by the previous poll, before new events, which may bring another
  // pause.
  if (resumeNextFrame_) {
    out.appResumed = true;
    resumeNextFrame_ = false;
  }
  SDL_Event e;
  // If the event subsystem did not start, the queue is left alone, but the tracker still fills the
  // snapshot below.
  while (eventsStarted_ && SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        // Only sets a flag: the rest of the queue is still drained in this poll.
        out.quitRequested = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Pause(out);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Resume(out);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            out.quitRequested = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // The key-up events of keys let go while another window has the focus may never arrive
            // here, so they would stay held.
            tracker_.ReleaseAll();
            out.windowChanges.push_back(WindowChange::FocusLost);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.windowChanges.push_back(WindowChange::FocusGained);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            Pause(out);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            Resume(out);
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;  // auto-repeat is never a new press
        tracker_.KeyEvent(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // Opened controllers are owned by SDL and closed with the subsystem.
        if (!SDL_GameControllerOpen(e.cdevice.which))
          Log::Warning(std::string("game controller not opened: ") + SDL_GetError());
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        gamepad_.ReleaseAll();
        // On removal SDL gives an instance id, whereas on adding it gives a device index, so the
        // controller has to be looked up by the former. The lookup finds nothing for one that was
        // never opened.
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        gamepad_.ButtonEvent(PadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        gamepad_.AxisEvent(PadAxis(e.caxis.axis), e.caxis.value);
        break;
      case SDL_TEXTINPUT:
        // Appends, because several text events can arrive within one frame.
        out.textInput += e.text.text;
        break;
      case SDL_MOUSEMOTION:
        // Mouse events that SDL makes out of touches are dropped here as well, since the finger
        // events below already deliver them.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        tracker_.MouseMove(
            WindowToPixels(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        tracker_.MouseButton(
            e.type == SDL_MOUSEBUTTONDOWN,
            WindowToPixels(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Both ids are needed: two touch devices may use the same finger id at once.
        const TouchSourceId id{static_cast<std::int64_t>(e.tfinger.touchId),
                               static_cast<std::int64_t>(e.tfinger.fingerId)};
        const Vec2 p = TouchToPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
        if (e.type == SDL_FINGERDOWN)
          tracker_.TouchBegan(id, p);
        else if (e.type == SDL_FINGERMOTION)
          tracker_.TouchMoved(id, p);
        else
          tracker_.TouchEnded(id, p, false);
        break;
      }
      default:
        break;
    }
  }
  // Must follow the loop, so that the snapshot includes the transitions from this poll's events.
  tracker_.Fill(out);
}

float SdlInput::ReportedDpi() const {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  // Without a window the first display is asked, and a failed lookup, which is negative, falls
  // back to it below.
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  float diagonal = 0;
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &diagonal, nullptr, nullptr) != 0) return 0;
  return diagonal;
}

}  // namespace plat
