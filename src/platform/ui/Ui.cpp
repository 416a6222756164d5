/*
 * Runs the interface for one engine: placing rectangles, handing quads to the renderer, and
 * turning input into presses, typing and focus. Install hooks PointerPhase and LayoutPass into the
 * engine's phases and registers Draw with the renderer. BuildUnits flattens the live canvases into
 * sorted lists, bottom first; Draw walks them forwards and Hit backwards, so what is drawn on top
 * is pressed first. Rectangles must be synced before they are read. Handlers can change the scene,
 * so objects are held by Ref and looked up again between calls.
 */
#include "platform/ui/Ui.h"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/TextRasterizer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextInput.h"

namespace plat {
namespace {

// Weak entries keyed by engine id: the list finds an interface but does not keep it alive.
std::vector<std::pair<std::uint64_t, std::weak_ptr<Ui>>>& Installed() {
  static std::vector<std::pair<std::uint64_t, std::weak_ptr<Ui>>> installed;
  return installed;
}

bool Receives(const Component& c) { return c.HasStarted() && c.isActiveAndEnabled(); }

template <class I>
bool Handles(const Object& o) {
  // A handler that is disabled or not started does not count, so PressTargetOf goes on to the
  // parent.
  for (const auto& c : o.components())
    if (dynamic_cast<const I*>(c.get()) && Receives(*c)) return true;
  return false;
}

// The object a press on `hit` belongs to: the nearest with a down handler, else with a click handler.
Object* PressTargetOf(Object& hit) {
  // The second pass starts over from `hit`, so a down handler on a distant parent wins over a
  // click handler on `hit` itself. An object with only an up handler is never a target.
  for (Object* o = &hit; o; o = o->parent())
    if (Handles<IPointerDownHandler>(*o)) return o;
  for (Object* o = &hit; o; o = o->parent())
    if (Handles<IPointerClickHandler>(*o)) return o;
  return nullptr;
}

// The awake canvases in the order of FindAll<Canvas>: the persistent set, then open scenes in load
// order (their handles grow with it), each by creation order.
std::vector<Canvas*> AwakeCanvases(const Engine& engine) {
  std::vector<Canvas*> out;
  for (Component* c : engine.Awake(Engine::AwakeKind::Canvas)) out.push_back(static_cast<Canvas*>(c));
  auto rank = [](const Canvas* c) {
    const Scene* s = c->object().scene();
    return !s || s->persistent() ? 0 : s->handle();
  };
  std::stable_sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) { return rank(a) < rank(b); });
  return out;
}

}  // namespace

// The graphics one canvas draws (a root canvas, or a nested one that sorts on its own).
struct Ui::Unit {
  const Canvas* root = nullptr;  // the root canvas it belongs to
  const Camera* camera = nullptr;
  // The sort key: rank first, then order, then sequence.
  int rank = 0;
  std::int32_t order = 0;
  std::uint64_t sequence = 0;
  float pixelsPerUnit = 1;
  std::vector<Graphic*> graphics;  // bottom first
};

Ui& Ui::Install(Engine& engine) {
  if (Ui* existing = Of(engine)) return *existing;
  auto& installed = Installed();
  std::erase_if(installed, [](const auto& e) { return e.second.expired(); });
  auto ui = std::make_shared<Ui>(engine);
  installed.emplace_back(engine.Id(), ui);
  // The hooks own the facility, so it goes with the engine.
  engine.AddPhaseHook(Engine::Phase::Pointer, kPointerHookOrder, [ui] { ui->PointerPhase(); });
  engine.AddPhaseHook(Engine::Phase::Render, kLayoutHookOrder, [ui] { ui->LayoutPass(); });
  // Held weakly, so the renderer's callback does not keep the interface alive and draws nothing
  // once it is gone.
  std::weak_ptr<Ui> weak = ui;
  Renderer::Install(engine).AddDrawSource([weak](const Camera& camera, std::vector<DrawItem>& out) {
    if (auto u = weak.lock()) u->Draw(camera, out);
  });
  return *ui;
}

Ui* Ui::Of(const Engine& engine) {
  for (auto& [id, weak] : Installed())
    if (id == engine.Id())
      if (auto u = weak.lock()) return u.get();
  return nullptr;
}

Ui* Ui::Current() { return Engine::HasCurrent() ? Of(Engine::Current()) : nullptr; }

Ui::Ui(Engine& engine) : engine_(engine) {}

Ui::~Ui() = default;

TextRasterizer& Ui::textRasterizer() {
  if (!raster_) raster_ = std::make_unique<TextRasterizer>();
  return *raster_;
}

template <class F>
void Ui::Guard(Component* c, F&& f) {
  if (engine_.config().rethrowExceptions) {
    f();
    return;
  }
  // The exception is reported against the component and the caller goes on, so one failing handler
  // or graphic does not stop the rest.
  try {
    f();
  } catch (const std::exception& ex) {
    engine_.ReportException(c, ex.what());
  } catch (...) {
    engine_.ReportException(c, "unknown exception");
  }
}

template <class I, class F>
void Ui::Deliver(Object& target, F&& call) {
  // A handler may add or remove components: work on handles taken before the first call.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target.components())
    if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
  for (const Ref<Component>& ref : handlers) {
    // Looked up again before each call: one destroyed or disabled by an earlier handler is
    // skipped, and one added meanwhile misses this event.
    Component* c = ref.get();
    if (!c || !Receives(*c)) continue;
    Guard(c, [&] { call(*dynamic_cast<I*>(c)); });
  }
}

// --- Geometry and order ---------------------------------------------------------------------------

// Rectangles follow their parents, parents first; with `layout`, layout groups on active objects
// place their children before those are visited.
void Ui::Walk(Object& o, bool layout) {
  if (o.IsPendingDestroy()) return;
  if (RectTransform* r = RectTransform::Of(o)) r->FollowParent();
  // An inactive object still follows its parent but arranges nothing. An outer group runs before
  // an inner one, so the inner group divides a size already settled.
  if (layout && o.activeInHierarchy())
    if (LayoutGroup* g = o.GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
  for (const auto& child : o.children()) Walk(*child, layout);
}

void Ui::SyncCanvases(bool layout) {
  for (Canvas* c : AwakeCanvases(Engine::Current())) {
    // Nested canvases are reached by Walk from their root. PlaceAtCamera comes first because the
    // rectangles below follow the root's.
    if (c->IsPendingDestroy() || !c->isRootCanvas()) continue;
    c->PlaceAtCamera();
    Walk(c->object(), layout);
  }
}

void Ui::Sync() { SyncCanvases(false); }

void Ui::LayoutPass() {
  SyncCanvases(true);
  // Lets Draw skip its own Sync for this frame.
  syncedFrame_ = engine_.time().frameCount;
}

void Ui::ForceLayout(RectTransform& rect) {
  std::vector<RectTransform*> above;
  for (Object* o = rect.object().parent(); o; o = o->parent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) c->PlaceAtCamera();
    if (RectTransform* r = RectTransform::Of(*o)) above.push_back(r);
  }
  // Collected nearest first, so applied in reverse: each rectangle must follow a parent already up
  // to date. Layout groups above `rect` are not run; Walk arranges from `rect` down.
  for (auto it = above.rbegin(); it != above.rend(); ++it) (*it)->FollowParent();
  if (Canvas* c = rect.object().GetComponent<Canvas>(); c && c->isRootCanvas()) c->PlaceAtCamera();
  Walk(rect.object(), true);
}

std::vector<Ui::Unit> Ui::BuildUnits() {
  std::vector<Unit> units;
  // Adds o's graphics (and its subtree's) to units[index]; a nested canvas hides its subtree while
  // disabled and starts a unit of its own when it overrides sorting.
  auto collect = [&](auto& self, Object& o, std::size_t index, bool unitRoot) -> void {
    if (o.IsPendingDestroy() || !o.activeInHierarchy()) return;
    if (!unitRoot)
      if (const Canvas* nested = o.GetComponent<Canvas>()) {
        if (!nested->enabled()) return;
        if (nested->overrideSorting()) {
          Unit u;
          u.root = units[index].root;
          u.camera = units[index].camera;
          u.rank = nested->sortingLayerRank();
          u.order = nested->sortingOrder();
          u.sequence = nested->CreationSequence();
          u.pixelsPerUnit = units[index].pixelsPerUnit;
          units.push_back(std::move(u));
          // `index` is this call's own copy, so siblings after the nested canvas go on in the
          // parent's unit. Units are named by index because push_back may move them.
          index = units.size() - 1;
        }
      }
    // Own graphics go in before the children's, so within a unit a child is drawn over its parent
    // and a later sibling over an earlier one.
    for (Graphic* g : o.GetComponents<Graphic>())
      if (g->enabled()) units[index].graphics.push_back(g);
    for (const auto& child : o.children()) self(self, *child, index, false);
  };
  for (Canvas* c : AwakeCanvases(engine_)) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    const Camera* camera = c->camera();
    // Without a camera a canvas is neither drawn nor hit.
    if (!camera) continue;
    Unit u;
    u.root = c;
    u.camera = camera;
    u.rank = c->sortingLayerRank();
    u.order = c->sortingOrder();
    u.sequence = c->CreationSequence();
    u.pixelsPerUnit = c->scaleFactor();
    units.push_back(std::move(u));
    collect(collect, c->object(), units.size() - 1, true);
  }
  std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
    // Rank 0 with order 5 thus lies under rank 1 with order 0.
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  return units;
}

Graphic* Ui::Hit(const std::vector<Unit>& units, Vec2 screenPx) const {
  for (auto u = units.rbegin(); u != units.rend(); ++u) {
    if (!u->root->PixelRect().Contains(screenPx)) continue;  // outside the camera's view
    for (auto g = u->graphics.rbegin(); g != u->graphics.rend(); ++g) {
      // Passed over, so the press can reach a graphic underneath.
      if (!(*g)->hitTestTarget()) continue;
      const RectTransform* r = (*g)->rectTransform();
      if (r && r->ContainsScreenPoint(screenPx, u->camera)) return *g;
    }
  }
  return nullptr;
}

Graphic* Ui::Raycast(Vec2 screenPx) {
  // Follows parent rectangles changed since the last layout, but runs no layout groups.
  Sync();
  return Hit(BuildUnits(), screenPx);
}

std::vector<Graphic*> Ui::GraphicsInDrawOrder() {
  Sync();
  std::vector<Graphic*> out;
  for (const Unit& u : BuildUnits()) out.insert(out.end(), u.graphics.begin(), u.graphics.end());
  return out;
}

void Ui::Draw(const Camera& camera, std::vector<DrawItem>& out) {
  if (syncedFrame_ != engine_.time().frameCount) Sync();  // drawn without this frame's layout pass
  std::vector<UiQuad> quads;
  for (const Unit& u : BuildUnits()) {
    if (u.camera != &camera) continue;
    for (Graphic* g : u.graphics) {
      quads.clear();
      // If BuildQuads throws and the exception is only reported, the quads it had already added
      // are still drawn.
      Guard(g, [&] { g->BuildQuads(quads, u.pixelsPerUnit); });
      const Affine2 toWorld = g->transform().LocalToWorld();
      for (UiQuad& q : quads) {
        DrawItem d;
        d.object = g->objectRef();
        d.layerRank = u.rank;
        d.order = u.order;
        // Items of one canvas share a key; the renderer keeps equal keys in submission order.
        d.sequence = u.sequence;
        d.texture = std::move(q.texture);
        d.u0 = q.u0, d.v0 = q.v0, d.u1 = q.u1, d.v1 = q.v1;
        const Vec2 c = q.rect.center();
        // Maps a unit square centred on the origin onto the quad, then into the world. For a quad
        // from (0, 0) to (100, 50) the centre is (50, 25), and the corner (0.5, 0.5) lands on
        // (100, 50) before toWorld.
        d.transform = toWorld * Affine2{q.rect.width, 0, 0, q.rect.height, c.x, c.y};
        d.color = q.color;
        d.sprite = std::move(q.sprite);
        out.push_back(std::move(d));
      }
    }
  }
}

// --- Pointers ---------------------------------------------------------------------------------------

bool Ui::IsPointerOverUI(int pointerId) {
  const InputSnapshot& in = engine_.input();
  Vec2 position;
  if (pointerId == kMousePointerId) {
    if (engine_.config().headless && !in.mousePresent) return false;
    position = in.mousePosition;
  } else {
    const auto t = std::find_if(in.touches.begin(), in.touches.end(),
                                [pointerId](const Touch& touch) { return touch.fingerId == pointerId; });
    // A finger counts only while this frame's snapshot lists it.
    if (pointerId < 0 || t == in.touches.end()) return false;
    position = t->position;
  }
  return Raycast(position) != nullptr;
}

void Ui::BlurUnless(const Object* target) {
  // The press target is compared, not the graphic hit, so pressing a plain label inside the field
  // keeps its focus.
  if (TextInput* f = focused_.get(); f && &f->object() != target) SetFocus(nullptr);
}

void Ui::PointerDown(int pointerId, Vec2 position, Press& press) {
  Graphic* hit = Raycast(position);
  press = Press{};
  // Set even when nothing was hit, so the release is matched to this press and clears it.
  press.down = true;
  press.pressPosition = position;
  Object* target = hit ? PressTargetOf(hit->object()) : nullptr;
  BlurUnless(target);
  if (!target) return;
  press.target = target->ref();
  const PointerEventData e{pointerId, position, position};
  Deliver<IPointerDownHandler>(*target, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void Ui::PointerUp(int pointerId, Vec2 position, Press& press, bool mayClick) {
  const Press was = std::exchange(press, Press{});
  Object* target = was.target.get();
  if (!target) return;
  // What is under the release point before the up handlers change anything.
  Graphic* hit = mayClick ? Raycast(position) : nullptr;
  const Ref<Object> hitObject = hit ? hit->objectRef() : Ref<Object>();
  const PointerEventData e{pointerId, position, was.pressPosition};
  Deliver<IPointerUpHandler>(*target, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  // The up handlers may have destroyed either object. A click needs the release over the target or
  // something below it: pressed on a button's label and released on its icon counts, released
  // elsewhere gives only the up.
  target = was.target.get();
  Object* over = hitObject.get();
  if (target && over && over->IsAtOrBelow(*target))
    Deliver<IPointerClickHandler>(*target, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

void Ui::PointerPhase() {
  const InputSnapshot& in = engine_.input();

  // With touches listed, the press is left to the finger loop below. A press and release in one
  // frame are both delivered, down first.
  if (in.primaryDown && in.touches.empty()) PointerDown(kMousePointerId, in.primaryPosition, mouse_);
  if (in.primaryUp && mouse_.down) PointerUp(kMousePointerId, in.primaryPosition, mouse_, true);

  std::set<int> listed;
  for (const Touch& t : in.touches) {
    listed.insert(t.fingerId);
    if (t.phase == TouchPhase::Began) {
      PointerDown(t.fingerId, t.position, fingers_[t.fingerId]);
    } else if (t.phase == TouchPhase::Ended) {
      auto it = fingers_.find(t.fingerId);
      if (it != fingers_.end() && it->second.down) PointerUp(t.fingerId, t.position, it->second, !t.cancelled);
    }
  }
  // Drops lifted fingers and ones no longer listed, so a reused finger id starts with no press.
  std::erase_if(fingers_, [&](const auto& f) { return !f.second.down || !listed.count(f.first); });

  // Emptied before running, so a click queued by a handler waits for the next pointer phase.
  std::vector<std::string> clicks = std::exchange(queuedClicks_, {});
  for (const std::string& name : clicks) ClickByName(name);

  // Runs after the presses, so text typed in the frame that moved the focus goes to the newly
  // focused field.
  if (TextInput* f = focused_.get()) {
    if (!f->isActiveAndEnabled()) {
      SetFocus(nullptr);
    } else {
      const bool backspace = in.keyDown[static_cast<std::size_t>(Key::Backspace)];
      const bool submit = in.keyDown[static_cast<std::size_t>(Key::Return)];
      if (!in.textInput.empty() || backspace || submit) Guard(f, [&] { f->Type(in.textInput, backspace, submit); });
    }
  }
}

void Ui::QueueClick(std::string name) {
  if (Ui* u = Current()) {
    u->queuedClicks_.push_back(std::move(name));
    return;
  }
  Log::Warning("click " + name + ": no such interface element");
}

bool Ui::ClickByName(std::string_view name) {
  Sync();
  const std::vector<Unit> units = BuildUnits();
  Graphic* found = nullptr;
  const Camera* camera = nullptr;
  // Topmost first, so of several with the same name the one drawn last is taken. Only the name and
  // hitTestTarget count: it is pressed even when covered by something else.
  for (auto u = units.rbegin(); u != units.rend() && !found; ++u)
    for (auto g = u->graphics.rbegin(); g != u->graphics.rend(); ++g)
      if ((*g)->hitTestTarget() && (*g)->object().name() == name) {
        found = *g;
        camera = u->camera;
        break;
      }
  if (!found) {
    Log::Warning("click " + std::string(name) + ": no such interface element");
    return false;
  }
  Vec2 center = found->transform().position().xy();
  if (const RectTransform* r = found->rectTransform()) center = found->transform().TransformPoint(r->rect().center());
  const Vec2 screen = camera->WorldToScreen({center.x, center.y, 0}).xy();

  // Like a real press: without a handler it only takes the focus away, and the call still returns
  // true.
  if (Object* target = PressTargetOf(found->object()))
    PressObject(*target, screen);
  else
    BlurUnless(nullptr);
  return true;
}

void Ui::PressObject(Object& target, Vec2 screenPx) {
  BlurUnless(&target);
  // Each event may destroy the target, so it is looked up again before the next. The stored mouse
  // press is untouched.
  const Ref<Object> ref = target.ref();
  const PointerEventData e{kMousePointerId, screenPx, screenPx};
  Deliver<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  if (Object* t = ref.get()) Deliver<IPointerUpHandler>(*t, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (Object* t = ref.get()) Deliver<IPointerClickHandler>(*t, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

// --- Focus ------------------------------------------------------------------------------------------

TextInput* Ui::focusedInput() const { return focused_.get(); }

void Ui::SetFocus(TextInput* input) {
  TextInput* old = focused_.get();
  if (old == input) return;
  // Changed before the event, so a handler that asks for the focus sees the new field, and calling
  // Blur on the old one does nothing.
  focused_ = Ref<TextInput>(input);
  if (old) Guard(old, [&] { old->OnEndEdit().Raise(old->text()); });
}

// --- Free functions ---------------------------------------------------------------------------------

bool IsPointerOverUI(int pointerId) {
  Ui* ui = Ui::Current();
  return ui && ui->IsPointerOverUI(pointerId);
}

void ForceLayout(RectTransform& rect) { Ui::ForceLayout(rect); }

namespace ui {
bool ClickByName(std::string_view name) {
  if (Ui* u = Ui::Current()) return u->ClickByName(name);
  Log::Warning("click " + std::string(name) + ": no such interface element");
  return false;
}
}  // namespace ui

}  // namespace plat
