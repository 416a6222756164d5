#pragma once
// The interface facility of one engine: pointer events (phase 6), the layout pass (phase 14, before
// the renderer's cameras) and the canvases' quads, drawn by each canvas's camera.
//
// Draw order: canvases by (sorting layer rank, order, creation), a nested canvas with override
// sorting as a canvas of its own; inside a canvas, hierarchy order (a later sibling on top). Only
// canvases whose camera exists are drawn or hit. Hit testing is exactly the reverse.
//
// Pointers, each frame: the mouse (id -1) first, then the fingers in touch-list order. A press goes
// to the topmost hit-test target under the point and bubbles to the nearest object (itself or an
// ancestor) with a down handler, or, when none has one, a click handler; that object is the press
// target. The release goes to the press target's up handlers, and its click handlers when the
// topmost target under the release point is the press target or lies below it. A cancelled touch
// releases without a click. Handlers are the components implementing the pointer interfaces that
// are started and enabled on active, unmarked objects, checked at each call.
// The mouse pointer follows the primary button only while no finger is down, so a finger's
// emulated primary press is not delivered twice.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/ui/PointerEvents.h"

namespace plat {

class Camera;
class Canvas;
class Component;
class Engine;
class Graphic;
class Object;
class RectTransform;
class TextInput;
class TextRasterizer;

class Ui {
 public:
  static constexpr int kPointerHookOrder = 0;
  static constexpr int kLayoutHookOrder = Renderer::kRenderHookOrder - 50;

  // Creates the engine's interface facility (and its renderer, if it has none) and registers the
  // phase hooks; a second call returns the first. It lives as long as the engine's hooks.
  static Ui& Install(Engine& engine);
  static Ui* Of(const Engine& engine);
  static Ui* Current();

  explicit Ui(Engine& engine);  // use Install
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  // Phase 6: this frame's pointers, then queued clicks, then typing into the focused text input.
  void PointerPhase();
  // Phase 14: places the canvases at their cameras and runs the layout groups, parents first.
  void LayoutPass();
  // Lays out this rectangle's subtree now (after bringing the rectangles above it up to date).
  static void ForceLayout(RectTransform& rect);

  // True when the pointer exists this frame (the mouse: always on desktop, headless once it was
  // used; a finger: from Began through the frame of its Ended) and its position hits a hit-test target.
  bool IsPointerOverUI(int pointerId);
  // The topmost hit-test target under a screen point, as things are now; none when nothing is hit.
  Graphic* Raycast(Vec2 screenPx);
  // Every drawn graphic, bottom first.
  std::vector<Graphic*> GraphicsInDrawOrder();

  // A click by name for tests, on the current engine's interface: delivered in its next pointer
  // phase (this frame's, when queued before it), after the real pointers.
  static void QueueClick(std::string name);
  // Down, up and click on the topmost active, enabled hit-test target whose object has this name, as
  // if clicked at its centre, even when something covers it (input scripts press through the pointer
  // instead). False (with a warning) when there is none.
  bool ClickByName(std::string_view name);
  // Down, up and click on the pointer handlers of `target` (the object of a button), as a press and
  // release at `screenPx` that nothing covers: the keyboard's way to press the focused button.
  void PressObject(Object& target, Vec2 screenPx);

  TextInput* focusedInput() const;
  void SetFocus(TextInput* input);  // none: no field is focused

  TextRasterizer& textRasterizer();

 private:
  struct Unit;
  struct Press {
    bool down = false;
    Ref<Object> target;
    Vec2 pressPosition;
  };

  // Rectangles follow their parents, parents first; with `layout`, layout groups on active objects
  // place their children before those are visited.
  static void Walk(Object& o, bool layout);
  // Places the current engine's root canvases, then walks each.
  static void SyncCanvases(bool layout);
  void Sync();
  std::vector<Unit> BuildUnits();
  Graphic* Hit(const std::vector<Unit>& units, Vec2 screenPx) const;
  void PointerDown(int pointerId, Vec2 position, Press& press);
  void PointerUp(int pointerId, Vec2 position, Press& press, bool mayClick);
  void BlurUnless(const Object* target);
  void Draw(const Camera& camera, std::vector<DrawItem>& out);
  template <class F>
  void Guard(Component* c, F&& f);
  template <class I, class F>
  void Deliver(Object& target, F&& call);

  Engine& engine_;
  Press mouse_;
  std::map<int, Press> fingers_;
  std::vector<std::string> queuedClicks_;
  Ref<TextInput> focused_;
  std::unique_ptr<TextRasterizer> raster_;
  std::uint64_t syncedFrame_ = 0;
};

// On the current engine's interface (false / nothing without one).
bool IsPointerOverUI(int pointerId);
void ForceLayout(RectTransform& rect);

namespace ui {
bool ClickByName(std::string_view name);
}  // namespace ui

}  // namespace plat
