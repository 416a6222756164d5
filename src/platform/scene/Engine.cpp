/*
 * Runs the game: it owns the scenes and their objects, and Step advances one frame through a fixed
 * order of phases. Components enter through OnComponentAttached, get their creation and enable
 * steps at once or at the end of a batch, start in a later frame, and then join the per-frame
 * lists. Destroying marks a subtree first; ReleaseMarked later runs the remaining destroy steps,
 * removes the raw pointers from the engine's lists and frees the memory. Scene loads are queued
 * and carried out at the end of the frame, after that release.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/render/Video.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Calls.h"
#include "platform/scene/Routine.h"
#include "platform/tween/TweenEngine.h"

namespace plat {
namespace {
// Engines may nest: the constructor saves the current one and the destructor puts it back, so an
// inner engine has to end before the outer one.
Engine* g_current = nullptr;
}  // namespace

// Shared by the caller's handle and the engine, so it outlives its place in the engine's list. A
// switchedFrame of 0 means the load has not been handed to the scene switch yet.
struct AsyncSceneOp::State {
  std::string name;
  LoadMode mode = LoadMode::Single;
  std::uint64_t requestFrame = 0;
  bool prepared = false;
  bool allow = true;
  std::uint64_t switchedFrame = 0;
};

float AsyncSceneOp::progress() const {
  if (!state_) return 0;
  if (state_->switchedFrame) return 1.0f;
  return state_->prepared ? 0.9f : 0.0f;
}
bool AsyncSceneOp::isDone() const {
  // True from the frame after the switch. Requested in frame 10 with activation allowed, a load is
  // prepared at the end of 11, switched at the end of 12 and done in 13.
  return state_ && state_->switchedFrame != 0 && Time().frameCount > state_->switchedFrame;
}
void AsyncSceneOp::allowActivation(bool allow) {
  if (state_) state_->allow = allow;
}
bool AsyncSceneOp::activationAllowed() const { return state_ && state_->allow; }

struct AsyncTemplateOp::State {
  std::string name;
  std::uint64_t requestFrame = 0;
  bool done = false;
  TemplateRef result;
};

bool AsyncTemplateOp::isDone() const { return state_ && state_->done; }
// An empty result with isDone() true means that no template of that name was found.
TemplateRef AsyncTemplateOp::result() const { return state_ ? state_->result : TemplateRef{}; }
const std::string& AsyncTemplateOp::name() const {
  static const std::string none;
  return state_ ? state_->name : none;
}

struct Engine::Impl {
  std::map<std::string, SceneBuilder, std::less<>> sceneBuilders;
  std::vector<std::string> sceneOrder;
  std::map<std::string, TemplateBuilder, std::less<>> templates;
  std::set<std::string, std::less<>> resolvedTemplates;  // found by a resolver, not registered in code
  std::vector<Engine::TemplateResolver> resolvers;

  std::unique_ptr<Scene> persistent;
  std::vector<std::unique_ptr<Scene>> scenes;  // open scenes in load order
  Scene* active = nullptr;
  int nextSceneHandle = 1;

  // Numbering and appending happen together in OnComponentAttached, which is what keeps this list
  // sorted by sequence number.
  std::vector<Component*> all;  // creation order
  // Lists of awake components, in creation order: the per-frame, late and physics steps of started
  // components, then the awake kinds (Engine::AwakeKind). A component joins when its object wakes
  // (or it starts, for the step lists); one that falls asleep stays until the list is next swept
  // outside a walk, so removal never shifts a walk in progress.
  struct Listed {
    std::vector<Component*> items;
    bool dirty = false;  // may hold sleeping components
    bool walking = false;
    std::size_t cursor = 0, end = 0;  // while walking: the current item and the walk's end
  };
  // List indexes double as bit positions in Component::listed_, an 8-bit field, so there is room
  // for 8 lists at most. An awake kind k uses list 3 + k.
  static constexpr int kUpdate = 0, kLate = 1, kFixed = 2, kFirstAwakeKind = 3, kListCount = 7;
  Listed lists[kListCount];

  // Tells whether a component belongs on a list while awake; whether it is awake now is for the
  // caller to check. Step lists also require started_, so OnUpdate cannot come before OnStart.
  static bool Wants(const Component& c, int list) {
    switch (list) {
      case kUpdate:
        return c.started_ && (c.steps_ & kStepUpdate);
      case kLate:
        return c.started_ && (c.steps_ & kStepLateUpdate);
      case kFixed:
        return c.started_ && (c.steps_ & kStepFixed);
      default:
        return (c.awakeKinds_ >> (list - kFirstAwakeKind)) & 1u;
    }
  }
  // Inserts by sequence number, so waking late does not change the order of steps. The bit in
  // listed_ makes a second call for the same list do nothing.
  void Enlist(Component& c, int list) {
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << list);
    if (c.listed_ & bit) return;
    c.listed_ |= bit;
    Listed& l = lists[list];
    auto it = std::lower_bound(l.items.begin(), l.items.end(), &c,
                               [](Component* x, Component* y) { return x->sequence_ < y->sequence_; });
    const std::size_t at = static_cast<std::size_t>(it - l.items.begin());
    l.items.insert(it, &c);
    // A started component woken during the walk of its list is reached if its turn is still to come,
    // as it was when sleeping components stayed listed.
    if (l.walking) {
      // With the cursor at 2 and the end at 5, inserting at 1 gives 3 and 6: the same component
      // stays current and none runs twice. Inserting at 4 moves just the end, and the newcomer is
      // reached.
      ++l.end;
      if (at <= l.cursor) ++l.cursor;
    }
  }
  // Every list the component belongs on while awake.
  void EnlistAwake(Component& c) {
    for (int i = 0; i < kListCount; ++i)
      if (Wants(c, i)) Enlist(c, i);
  }
  // Marks the lists without touching their items or the listed_ bits, so a component that wakes
  // again before the sweep is neither lost nor entered twice.
  void FellAsleep(const Component& c) {
    for (int i = 0; i < kListCount; ++i)
      if (c.listed_ & (1u << i)) lists[i].dirty = true;
  }
  void Sweep(int list) {
    Listed& l = lists[list];
    // During a walk the list stays dirty and is swept on a later call.
    if (!l.dirty || l.walking) return;
    l.dirty = false;
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << list);
    std::erase_if(l.items, [bit](Component* c) {
      if (c->object_->activeInHierarchy_) return false;
      // Clearing the bit lets Enlist add the component again when it wakes.
      c->listed_ &= static_cast<std::uint8_t>(~bit);
      return true;
    });
  }
  // Plain pointers, as in the lists above: ReleaseMarked has to remove a component from here
  // before it is freed.
  std::vector<Component*> pendingStart;
  std::vector<Object*> markedObjects;
  std::vector<Component*> markedComponents;
  // Holds what was unlinked from the tree until the engine's lists no longer mention it; clearing
  // it runs the destructors.
  std::vector<std::unique_ptr<Object>> graveyard;
  std::vector<std::unique_ptr<Component>> componentGraveyard;

  // Above zero while a scene or template builder runs. Components attached meanwhile postpone
  // their creation steps, so that those steps find the finished tree.
  int batchDepth = 0;
  std::vector<Ref<Component>> batchPending;

  struct PendingLoad {
    std::string name;
    LoadMode mode;
    // Null for a load requested through LoadScene.
    std::shared_ptr<AsyncSceneOp::State> async;
  };
  std::vector<PendingLoad> pendingLoads;
  std::vector<std::shared_ptr<AsyncSceneOp::State>> asyncOps;
  std::vector<std::shared_ptr<AsyncTemplateOp::State>> templateOps;  // request order

  struct Hook {
    Phase phase;
    int order;
    std::uint64_t seq;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks;
  std::uint64_t nextHookSeq = 0;

  std::uint64_t nextSequence = 1;
  // Game time not yet used up by fixed steps; the rest carries over to the next frame.
  double physicsAccumulator = 0;
  // Negative until the first frame has sampled the clock.
  double lastRealNow = -1;
  double sceneLoadGameTime = 0;

  // Hooks run unguarded, in the order set by AddPhaseHook. A hook must not add another one, since
  // that would grow and sort the vector being walked.
  void RunHooks(Phase p) {
    for (auto& h : hooks)
      if (h.phase == p) h.fn();
  }
};

const FrameTime& Time() { return Engine::Current().time(); }

Engine::Engine(EngineConfig config, Backends backends)
    : config_(config), backends_(std::move(backends)), impl_(std::make_unique<Impl>()) {
  if (config_.fixedDt <= 0 && !backends_.clock) config_.fixedDt = 1.0 / 64.0;
  // A clock with a fixed step of its own overrides the configured value. With neither a clock nor
  // a configured step, the line above has already chosen 1/64 s.
  if (backends_.clock && backends_.clock->FixedStep() > 0) config_.fixedDt = backends_.clock->FixedStep();
  static std::uint64_t nextId = 0;
  id_ = ++nextId;
  previous_ = g_current;
  g_current = this;
  // Shutting down an earlier engine closed the dispatcher, which is shared by the process; this
  // makes it accept posts again.
  MainThread::Reset();
  time_.fixedDeltaTime = static_cast<float>(config_.fixedDt > 0 ? config_.fixedDt : config_.physicsStep);
  if (config_.fixedDt <= 0) time_.fixedDeltaTime = static_cast<float>(config_.physicsStep);
  routines_ = std::make_unique<Routines>();
  calls_ = std::make_unique<Calls>();
  // Calls scheduled here read this engine's time even while another engine is the current one.
  calls_->SetClock(&time_);
  tweens_ = std::make_unique<TweenEngine>();
  impl_->persistent = std::make_unique<Scene>("DontDestroyOnLoad", 0, true);
  // Gives objects created before the first load a scene to live in.
  impl_->scenes.push_back(std::make_unique<Scene>("untitled", impl_->nextSceneHandle++, false));
  impl_->active = impl_->scenes.back().get();
}

Engine::~Engine() {
  Shutdown();
  if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no current engine");
  return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

// --- Registries --------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  // A scene registered again gets its new builder but keeps its first place in the build order.
  if (!impl_->sceneBuilders.count(name)) impl_->sceneOrder.push_back(name);
  impl_->sceneBuilders[std::move(name)] = std::move(builder);
}
std::vector<std::string> Engine::BuildSceneNames() const { return impl_->sceneOrder; }
bool Engine::HasScene(std::string_view name) const { return impl_->sceneBuilders.count(name) > 0; }
void Engine::RegisterTemplate(std::string name, TemplateBuilder builder) {
  // Registration in code takes the name over from a resolver, so ForgetTemplate will no longer
  // remove it.
  if (auto it = impl_->resolvedTemplates.find(name); it != impl_->resolvedTemplates.end())
    impl_->resolvedTemplates.erase(it);
  impl_->templates[std::move(name)] = std::move(builder);
}
void Engine::AddTemplateResolver(TemplateResolver resolver) { impl_->resolvers.push_back(std::move(resolver)); }
std::vector<std::string> Engine::TemplateNames() const {
  std::vector<std::string> out;
  for (const auto& [name, builder] : impl_->templates) out.push_back(name);
  return out;
}

// Known names are answered from the table; otherwise the resolvers are asked in the order they
// were added until one supplies a builder. That builder is stored, so resolvers are not asked
// again until the name is forgotten. A miss is not stored and the next load asks them again.
TemplateRef Engine::LoadTemplate(std::string_view name) const {
  if (!name.empty() && !impl_->templates.count(name))
    for (auto& resolve : impl_->resolvers)
      if (std::optional<TemplateBuilder> builder = resolve(name)) {
        impl_->templates[std::string(name)] = std::move(*builder);
        impl_->resolvedTemplates.emplace(name);
        break;
      }
  if (name.empty() || !impl_->templates.count(name)) {
    Log::Debug("no object template named " + std::string(name));
    return {};
  }
  return TemplateRef(std::string(name));
}

// Drops a resolver's builder so that the next load asks afresh; names registered in code are kept
// and give false. A TemplateRef to a forgotten name makes Spawn return an empty reference until
// the template is loaded again.
bool Engine::ForgetTemplate(std::string_view name) {
  const auto resolved = impl_->resolvedTemplates.find(name);
  if (resolved == impl_->resolvedTemplates.end()) return false;
  impl_->resolvedTemplates.erase(resolved);
  if (auto it = impl_->templates.find(name); it != impl_->templates.end()) impl_->templates.erase(it);
  return true;
}

AsyncTemplateOp Engine::LoadTemplateAsync(std::string_view name) {
  AsyncTemplateOp op;
  op.state_ = std::make_shared<AsyncTemplateOp::State>();
  op.state_->name = std::string(name);
  // Step serves the request in a frame with a higher number, so the result does not appear in the
  // frame that asked.
  op.state_->requestFrame = time_.frameCount;
  impl_->templateOps.push_back(op.state_);
  return op;
}

// --- Objects ------------------------------------------------------------------------------------

Object& Engine::NewObject(std::string name, Object* parent, Scene* scene) {
  std::unique_ptr<Object> o(new Object());
  o->name_ = std::move(name);
  Object& ref = *o;
  if (parent) {
    // The parent's cached active state is copied too: below a sleeping parent, new components wait
    // for activation before their creation step.
    ref.parent_ = parent;
    ref.scene_ = parent->scene_;
    ref.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(o));
  } else {
    ref.scene_ = scene ? scene : impl_->active;
    ref.scene_->roots_.push_back(std::move(o));
  }
  return ref;
}

ObjectRef Engine::CreateObject(std::string name, Object* parent) {
  // A parent already marked would take the new object down with it, so the object becomes a root
  // of the active scene instead.
  if (parent && parent->IsPendingDestroy()) parent = nullptr;
  return NewObject(std::move(name), parent, nullptr).ref();
}

ObjectRef Engine::Spawn(const TemplateRef& t, Vec3 pos, Vec3 euler, Object* parent) {
  auto it = impl_->templates.find(t.name());
  if (it == impl_->templates.end()) return {};
  Object& root = NewObject(t.name() + "(Clone)", parent, nullptr);
  root.sourceTemplate_ = t.name();
  // The builder's components are held back until the copy is complete and placed. If the builder
  // throws, the error is logged and the part already built continues as the copy.
  ++impl_->batchDepth;
  try {
    it->second(root);
  } catch (const std::exception& ex) {
    Log::Error("Building a copy of \"" + t.name() + "\" failed: " + ex.what());
  }
  --impl_->batchDepth;
  root.transform_.SetPosition(pos);
  // Turns to the wanted world z first, then reads back the matching local z and combines it with x
  // and y, which are therefore local angles.
  root.transform_.SetWorldRotationZ(euler.z);
  Vec3 e = root.transform_.localEulerAngles();
  root.transform_.SetLocalEulerAngles({euler.x, euler.y, e.z});
  ObjectRef ref = root.ref();
  // Within an outer build the steps are left to that build, whose own walk reaches the copies
  // placed in its tree.
  if (impl_->batchDepth == 0) RunCreationSteps(root);
  return ref;
}

// Entry point for a new component: numbers it, lists it, then runs its creation and enable steps
// now, at the end of the batch, or on activation if its object is asleep.
void Engine::OnComponentAttached(Component& c) {
  c.sequence_ = impl_->nextSequence++;
  impl_->all.push_back(&c);
  if (c.awakeKinds_ && c.object_->activeInHierarchy_) impl_->EnlistAwake(c);
  if (impl_->batchDepth > 0) {
    c.batchPending_ = true;
    impl_->batchPending.push_back(Ref<Component>(&c));
    return;
  }
  if (!c.object_->activeInHierarchy() || c.object_->IsPendingDestroy()) return;
  // Set before the call, so that waking the object again from inside OnCreate does not run the
  // creation step twice.
  c.created_ = true;
  CallSafely(&c, [&] { c.OnCreate(); });
  // Checked afresh because OnCreate may have disabled or destroyed the component or put its object
  // to sleep.
  if (c.enabled_ && !c.IsPendingDestroy() && c.object_->activeInHierarchy()) {
    CallSafely(&c, [&] { c.OnEnable(); });
    QueueStart(c);
  }
}

// Keeps one failing callback from ending the frame: the exception is logged with the component's
// type and the phase goes on. With rethrowExceptions set it passes to the caller, so state set
// around such calls must survive unwinding.
template <class F>
void Engine::CallSafely(Component* c, F&& f) {
  if (config_.rethrowExceptions) {
    f();
    return;
  }
  try {
    f();
  } catch (const std::exception& ex) {
    ReportException(c, ex.what());
  } catch (...) {
    ReportException(c, "unknown exception");
  }
}

void Engine::ReportException(const Component* c, const char* what) {
  Log::Error(std::string("Exception in ") + (c ? c->TypeName() : std::string("engine callback")) + ": " + what);
}

void Engine::QueueStart(Component& c) {
  if (c.started_) return;
  // Renewed on each request, also for a component already queued. Stamped in frame 7, it can start
  // in frame 8 at the earliest.
  c.startStamp_ = time_.frameCount;
  if (!c.startQueued_) {
    c.startQueued_ = true;
    impl_->pendingStart.push_back(&c);
  }
}

void Engine::RunCreationSteps(Object& root) {
  // Snapshot, pre-order, component order; components added meanwhile run theirs at once.
  std::vector<Ref<Component>> order;
  std::function<void(Object&)> walk = [&](Object& o) {
    // References rather than pointers, because a step that runs earlier may destroy a component
    // collected here.
    for (auto& c : o.components_)
      if (c->batchPending_) order.emplace_back(c.get());
    for (auto& ch : o.children_) walk(*ch);
  };
  walk(root);
  for (auto& r : order) {
    Component* c = r.get();
    if (!c) continue;
    c->batchPending_ = false;
    // A component on a sleeping object leaves the batch without its creation step; ActivateSubtree
    // runs that step when the object first wakes.
    if (!c->object_->activeInHierarchy() || c->created_) continue;
    c->created_ = true;
    CallSafely(c, [&] { c->OnCreate(); });
    if (c->enabled_ && !c->IsPendingDestroy() && c->object_->activeInHierarchy()) {
      CallSafely(c, [&] { c->OnEnable(); });
      QueueStart(*c);
    }
  }
  // Drops finished and released entries while keeping those that still wait for another build.
  std::erase_if(impl_->batchPending, [](const Ref<Component>& r) {
    Component* c = r.PeekUntilReleased();
    return !c || !c->batchPending_;
  });
}

void Engine::OnObjectActivationChanged(Object& o, bool) { RefreshActivation(o); }

// Compares the cached state with what the object's own flag and its parent ask for. Switching on a
// child below a sleeping parent changes nothing here: the wanted state is still false.
void Engine::RefreshActivation(Object& o) {
  const bool desired = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
  if (desired == o.activeInHierarchy_) return;
  if (desired)
    ActivateSubtree(o);
  else
    DeactivateSubtree(o);
}

void Engine::ActivateSubtree(Object& root) {
  // Update the cached flags first, so every step below sees the final hierarchy state.
  std::vector<Object*> changed;
  std::function<void(Object&)> mark = [&](Object& o) {
    const bool desired = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
    // A descendant that is itself switched off ends the descent, leaving its whole subtree asleep.
    // Parents are flagged before their children because the line above reads the parent's flag.
    if (!desired || o.activeInHierarchy_) return;
    o.activeInHierarchy_ = true;
    changed.push_back(&o);
    for (auto& ch : o.children_) mark(*ch);
  };
  mark(root);
  // Listing comes before the first step, so a step that asks for the awake components already
  // finds the whole woken subtree.
  for (Object* o : changed)
    for (auto& c : o->components_) impl_->EnlistAwake(*c);
  for (Object* o : changed) {
    // A copy, since steps may add components to the object while this loop runs.
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
      Component* c = r.get();
      // Components in a batch are left to RunCreationSteps, and an earlier step may have put this
      // object back to sleep.
      if (!c || c->batchPending_ || !o->activeInHierarchy_) continue;
      if (!c->created_) {
        c->created_ = true;
        CallSafely(c, [&] { c->OnCreate(); });
      }
      if (c->enabled_ && !c->IsPendingDestroy() && o->activeInHierarchy_) {
        CallSafely(c, [&] { c->OnEnable(); });
        QueueStart(*c);
      }
    }
  }
}

void Engine::DeactivateSubtree(Object& root) {
  std::vector<Object*> changed;
  std::function<void(Object&)> mark = [&](Object& o) {
    if (!o.activeInHierarchy_) return;
    // Flags are cleared through the whole subtree first, so each OnDisable sees its object and the
    // descendants as asleep.
    o.activeInHierarchy_ = false;
    changed.push_back(&o);
    for (auto& ch : o.children_) mark(*ch);
  };
  mark(root);
  for (Object* o : changed)
    for (auto& c : o->components_) {
      impl_->FellAsleep(*c);
      // Routines end with the sleep, whereas delayed calls stay scheduled; those are cancelled in
      // MarkSubtree.
      routines_->StopAll(*c);
      if (c->created_ && c->enabled_ && !c->IsPendingDestroy()) CallSafely(c.get(), [&] { c->OnDisable(); });
    }
}

// Changes just the scene pointers; the caller moves ownership of the root between the root lists.
void Engine::MoveToScene(Object& o, Scene* scene) {
  o.scene_ = scene;
  for (auto& ch : o.children_) MoveToScene(*ch, scene);
}

// Moves the whole tree that contains the object, since ownership by a scene exists for roots
// alone. The objects keep their addresses, so references to them stay good.
void Engine::KeepAcrossScenes(Object* o) {
  if (!o || o->IsPendingDestroy()) return;
  Object* root = o;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == impl_->persistent.get()) return;
  auto& roots = root->scene_->roots_;
  for (auto it = roots.begin(); it != roots.end(); ++it)
    if (it->get() == root) {
      impl_->persistent->roots_.push_back(std::move(*it));
      roots.erase(it);
      break;
    }
  MoveToScene(*root, impl_->persistent.get());
}

// Marks and silences a subtree without running destroy steps or freeing anything. Routines and
// delayed calls stop here, so none of them runs between the mark and the release.
void Engine::MarkSubtree(Object& o) {
  o.MarkForDestroy();
  for (auto& c : o.components_) {
    // Destroyed on its own earlier, when its routines and calls were already stopped.
    if (c->IsPendingDestroy()) continue;
    c->MarkForDestroy();
    routines_->StopAll(*c);
    calls_->CancelAll(Owner(c.get()));
  }
  calls_->CancelAll(Owner(&o));
  for (auto& ch : o.children_) MarkSubtree(*ch);
}

void Engine::DestroyRoots(Scene& scene) {
  for (auto& r : scene.roots_)
    if (!r->IsPendingDestroy()) {
      MarkSubtree(*r);
      impl_->markedObjects.push_back(r.get());
    }
}

void Engine::Destroy(Object* o, float afterSeconds) {
  if (!o || o->IsPendingDestroy()) return;
  if (afterSeconds > 0) {
    ObjectRef ref = o->ref();
    // The object owns its own delayed destruction, so destroying it sooner cancels the call. The
    // delay counts game time; zero or less marks the object at once.
    calls_->Invoke(Owner(o), afterSeconds, [this, ref] {
      if (Object* target = ref.get()) Destroy(target);
    });
    return;
  }
  MarkSubtree(*o);
  impl_->markedObjects.push_back(o);
}

void Engine::Destroy(Component* c, float afterSeconds) {
  if (!c || c->IsPendingDestroy()) return;
  if (afterSeconds > 0) {
    Ref<Component> ref(c);
    calls_->Invoke(Owner(c), afterSeconds, [this, ref] {
      if (Component* target = ref.get()) Destroy(target);
    });
    return;
  }
  c->MarkForDestroy();
  routines_->StopAll(*c);
  calls_->CancelAll(Owner(c));
  impl_->markedComponents.push_back(c);
}

// Runs the destroy steps before returning, but the memory stays until ReleaseMarked, so callers
// further up the stack can still hold the object.
void Engine::DestroyNow(Object* o) {
  if (!o) return;
  if (!o->IsPendingDestroy()) {
    MarkSubtree(*o);
    impl_->markedObjects.push_back(o);
  }
  RunDestroySteps(*o);
}

// Runs a component's destroy step if its creation step ran, and once at most: destroyed_ covers
// objects reached through both DestroyNow and ReleaseMarked. An object's components come before
// its children.
void Engine::RunDestroySteps(Object& o) {
  for (auto& c : o.components_)
    if (c->created_ && !c->destroyed_) {
      c->destroyed_ = true;
      CallSafely(c.get(), [&] { c->OnDestroy(); });
    }
  for (std::size_t i = 0; i < o.children_.size(); ++i) RunDestroySteps(*o.children_[i]);
}

// Must not run during a PerFrame walk, because removing items would shift the list under its
// cursor. Scenes must still exist as well, since roots are unlinked through their scene.
void Engine::ReleaseMarked() {
  // Destroy steps may mark more: repeat until nothing is pending.
  while (!impl_->markedObjects.empty() || !impl_->markedComponents.empty()) {
    // Taken into locals, so that anything marked by a destroy step goes into the emptied lists and
    // gets another round.
    auto objects = std::move(impl_->markedObjects);
    impl_->markedObjects.clear();
    auto components = std::move(impl_->markedComponents);
    impl_->markedComponents.clear();
    for (Object* o : objects) RunDestroySteps(*o);
    for (Component* c : components)
      if (c->created_ && !c->destroyed_) {
        c->destroyed_ = true;
        CallSafely(c, [&] { c->OnDestroy(); });
      }
    // Detach from the tree (an ancestor may already be gone with its subtree).
    std::unordered_set<const Component*> dead;
    std::function<void(Object&)> collect = [&](Object& o) {
      for (auto& c : o.components_) dead.insert(c.get());
      for (auto& ch : o.children_) collect(*ch);
    };
    for (Object* o : objects) {
      bool underMarked = false;
      for (Object* p = o->parent_; p; p = p->parent_)
        if (std::find(objects.begin(), objects.end(), p) != objects.end()) underMarked = true;
      // When a parent and its child are both marked, only the parent is unlinked; the child is
      // freed along with it.
      if (underMarked) continue;
      collect(*o);
      auto& list = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == o) {
          impl_->graveyard.push_back(std::move(*it));
          list.erase(it);
          break;
        }
    }
    for (Component* c : components) {
      // Its object is being released too and already owns the component's end.
      if (dead.count(c)) continue;
      dead.insert(c);
      auto& list = c->object_->components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          impl_->componentGraveyard.push_back(std::move(*it));
          list.erase(it);
          break;
        }
    }
    auto isDead = [&](Component* c) { return dead.count(c) > 0; };
    // The raw pointers go first and the owners after them, so component destructors run when the
    // engine's lists no longer hold the components being freed.
    std::erase_if(impl_->all, isDead);
    for (auto& list : impl_->lists) std::erase_if(list.items, isDead);
    std::erase_if(impl_->pendingStart, isDead);
    impl_->graveyard.clear();
    impl_->componentGraveyard.clear();
  }
}

// Visits the persistent scene, then open scenes in load order, by creation order within each. A
// false result from the visitor ends the whole search.
void Engine::ForEachLiveComponent(const std::function<bool(Component*)>& visit) const {
  auto visitScene = [&](const Scene* s) {
    for (Component* c : impl_->all)
      if (c->object_->scene_ == s && !c->IsPendingDestroy() && c->object_->activeInHierarchy_)
        if (!visit(c)) return false;
    return true;
  };
  if (!visitScene(impl_->persistent.get())) return;
  for (auto& s : impl_->scenes)
    if (!visitScene(s.get())) return;
}

// Gives the first match in the order of ForEachLiveComponent, but in one pass over the components
// instead of one per scene.
Component* Engine::FindFirstLive(bool (*test)(const Component&)) const {
  // The persistent set comes first, then the open scenes in load order.
  auto rank = [&](const Scene* s) -> std::size_t {
    if (s == impl_->persistent.get()) return 0;
    for (std::size_t i = 0; i < impl_->scenes.size(); ++i)
      if (impl_->scenes[i].get() == s) return i + 1;
    return impl_->scenes.size() + 1;  // in no open scene: never visited
  };
  Component* best = nullptr;
  std::size_t bestRank = 0;
  for (Component* c : impl_->all) {
    if (c->IsPendingDestroy() || !c->object_->activeInHierarchy_ || !test(*c)) continue;
    const std::size_t r = rank(c->object_->scene_);
    // With two open scenes the ranks are 0 for persistent, 1 and 2 for the scenes, and 3 for
    // neither, which is skipped here.
    if (r > impl_->scenes.size()) continue;
    if (r == 0) return c;
    // The strict comparison keeps the earliest created match within a scene, as components come in
    // creation order.
    if (!best || r < bestRank) {
      best = c;
      bestRank = r;
    }
  }
  return best;
}

void Engine::ListWhileAwake(Component& c, AwakeKind kind) {
  c.awakeKinds_ |= static_cast<std::uint8_t>(1u << static_cast<int>(kind));
  // Before its sequence number is given (OnConstructed), attaching lists it.
  if (c.sequence_ != 0 && c.object_->activeInHierarchy_) impl_->EnlistAwake(c);
}

// Returns a copy, so the caller may wake, stop or create components while going through it. Marked
// components remain listed until their release and are filtered out below.
std::vector<Component*> Engine::Awake(AwakeKind kind) const {
  const int index = Impl::kFirstAwakeKind + static_cast<int>(kind);
  impl_->Sweep(index);
  std::vector<Component*> out;
  out.reserve(impl_->lists[index].items.size());
  for (Component* c : impl_->lists[index].items)
    if (!c->IsPendingDestroy() && c->object_->activeInHierarchy_) out.push_back(c);
  return out;
}

Object* Engine::FindObject(std::string_view name) const {
  std::function<Object*(Object&)> walk = [&](Object& o) -> Object* {
    // A sleeping or marked object hides its descendants as well. Otherwise a parent is compared
    // before its children.
    if (o.IsPendingDestroy() || !o.activeInHierarchy_) return nullptr;
    if (o.name_ == name) return &o;
    for (auto& ch : o.children_)
      if (Object* f = walk(*ch)) return f;
    return nullptr;
  };
  for (auto& r : impl_->persistent->roots_)
    if (Object* f = walk(*r)) return f;
  for (auto& s : impl_->scenes)
    for (auto& r : s->roots_)
      if (Object* f = walk(*r)) return f;
  return nullptr;
}

// --- Scenes -------------------------------------------------------------------------------------

bool Engine::LoadScene(std::string_view name, LoadMode mode) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not in the build and cannot be loaded");
    return false;
  }
  // Queued for the end of the frame, so the caller's scene stays intact while its code is still
  // running.
  impl_->pendingLoads.push_back({std::string(name), mode, nullptr});
  return true;
}

std::optional<AsyncSceneOp> Engine::LoadSceneAsync(std::string_view name, LoadMode mode) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not in the build and cannot be loaded");
    return std::nullopt;
  }
  AsyncSceneOp op;
  op.state_ = std::make_shared<AsyncSceneOp::State>();
  op.state_->name = std::string(name);
  op.state_->mode = mode;
  op.state_->requestFrame = time_.frameCount;
  impl_->asyncOps.push_back(op.state_);
  return op;
}

std::vector<SceneInfo> Engine::OpenScenes() const {
  std::vector<SceneInfo> out;
  for (auto& s : impl_->scenes) out.push_back(s->info());
  return out;
}
SceneInfo Engine::ActiveScene() const { return impl_->active ? impl_->active->info() : SceneInfo{}; }
bool Engine::IsSceneOpen(std::string_view name) const {
  for (auto& s : impl_->scenes)
    if (s->name() == name) return true;
  return false;
}

void Engine::SwitchScenes() {
  // Async loads: prepared over at least one frame, then they wait for activation.
  for (auto& op : impl_->asyncOps) {
    if (op->switchedFrame) continue;
    if (!op->prepared) {
      // Being prepared takes up one switch pass and activation comes in a later one, even if it
      // was allowed from the start.
      if (time_.frameCount > op->requestFrame) op->prepared = true;
      continue;
    }
    if (op->allow) {
      impl_->pendingLoads.push_back({op->name, op->mode, op});
      op->switchedFrame = time_.frameCount;
    }
  }
  // The engine lets go of switched operations; the caller's handle still shares the state and
  // reads its completion from there.
  std::erase_if(impl_->asyncOps, [](auto& op) { return op->switchedFrame != 0; });

  // Loads requested by builders, creation steps or listeners below land in the emptied queue and
  // wait for the next switch.
  auto loads = std::move(impl_->pendingLoads);
  impl_->pendingLoads.clear();
  for (auto& load : loads) {
    if (load.mode == LoadMode::Single) {
      for (auto& scene : impl_->scenes) DestroyRoots(*scene);
      // Destroy steps run and objects are unlinked while their scenes still exist; the scenes are
      // cleared afterwards. The persistent scene is left out.
      ReleaseMarked();
      impl_->scenes.clear();
      impl_->sceneLoadGameTime = time_.gameTime;
      time_.timeSinceSceneLoad = 0;
    }
    impl_->scenes.push_back(std::make_unique<Scene>(load.name, impl_->nextSceneHandle++, false));
    Scene* scene = impl_->scenes.back().get();
    Scene* previousActive = impl_->active;
    // While the builder runs, objects created without a parent belong to the new scene.
    impl_->active = scene;
    ++impl_->batchDepth;
    try {
      impl_->sceneBuilders[load.name]();
    } catch (const std::exception& ex) {
      Log::Error("Building scene '" + load.name + "' failed: " + ex.what());
    }
    --impl_->batchDepth;
    // Restored before the creation steps, so parentless objects made by those steps go to the
    // previously active scene.
    if (load.mode == LoadMode::Additive && previousActive) impl_->active = previousActive;
    if (impl_->batchDepth == 0) {
      // Copied because creation steps may add roots or move one to the persistent scene. Listeners
      // are told after these steps, though the start steps are still to come.
      std::vector<Object*> roots;
      for (auto& r : scene->roots_) roots.push_back(r.get());
      for (Object* r : roots) RunCreationSteps(*r);
    }
    onSceneLoaded_.Raise(scene->info(), load.mode);
  }
  ReleaseMarked();
}

// --- Frame --------------------------------------------------------------------------------------

void Engine::AddPhaseHook(Phase phase, int order, std::function<void()> fn) {
  impl_->hooks.push_back({phase, order, impl_->nextHookSeq++, std::move(fn)});
  // The stable sort keeps hooks of equal order in the sequence they were added.
  std::stable_sort(impl_->hooks.begin(), impl_->hooks.end(),
                   [](const Impl::Hook& a, const Impl::Hook& b) { return a.order < b.order; });
}

void Engine::StartPhase() {
  std::vector<Component*> due;
  std::vector<Component*> keep;
  for (Component* c : impl_->pendingStart) {
    if (c->started_) continue;
    // Components that are disabled, asleep or queued this frame stay in the queue. The frame check
    // gives a new component a start phase in a later frame than its creation.
    if (c->startStamp_ < time_.frameCount && c->isActiveAndEnabled() && c->created_)
      due.push_back(c);
    else
      keep.push_back(c);
  }
  for (Component* c : due) c->startQueued_ = false;
  impl_->pendingStart = std::move(keep);
  // Lower priorities start first, and equal ones start in creation order.
  std::stable_sort(due.begin(), due.end(), [](Component* a, Component* b) {
    const int pa = a->StartPriority(), pb = b->StartPriority();
    return pa != pb ? pa < pb : a->sequence_ < b->sequence_;
  });
  for (Component* c : due) {
    // An OnStart earlier in this loop may have disabled or destroyed this component; unless
    // destroyed, it returns to the queue.
    if (c->started_ || !c->isActiveAndEnabled()) {
      if (!c->started_ && !c->IsPendingDestroy()) {
        c->startQueued_ = true;
        impl_->pendingStart.push_back(c);
      }
      continue;
    }
    // Wants requires started_, so the flag precedes the listing. Being listed in this phase, the
    // component gets its first OnUpdate in the same frame.
    c->started_ = true;
    for (int i : {Impl::kUpdate, Impl::kLate, Impl::kFixed})
      if (Impl::Wants(*c, i)) impl_->Enlist(*c, i);
    CallSafely(c, [&] { c->OnStart(); });
  }
}

void Engine::PerFrame(std::uint32_t step) {
  const int index = step == kStepUpdate ? Impl::kUpdate : step == kStepLateUpdate ? Impl::kLate : Impl::kFixed;
  impl_->Sweep(index);
  Impl::Listed& list = impl_->lists[index];
  struct Walk {
    Impl::Listed& list;
    // Ends the walk even when a rethrown exception leaves the loop; otherwise the list would not
    // be swept again.
    ~Walk() { list.walking = false; }
  } walk{list};
  list.walking = true;
  list.end = list.items.size();
  // The cursor lives in the list, not in a local, so that Enlist can correct it when a step wakes
  // or attaches components.
  for (list.cursor = 0; list.cursor < list.end; ++list.cursor) {
    Component* c = list.items[list.cursor];
    if (!c->isActiveAndEnabled()) continue;
    if (step == kStepUpdate)
      CallSafely(c, [&] { c->OnUpdate(); });
    else if (step == kStepLateUpdate)
      CallSafely(c, [&] { c->OnLateUpdate(); });
    else
      CallSafely(c, [&] { c->OnFixedStep(); });
  }
}

// The order of phases is a contract: a component started in phase 4 updates in phase 7, late steps
// see the results of tweens, calls and routines, and nothing is freed until the frame has been
// rendered.
void Engine::Step() {
  if (shutDown_) return;
  // 0. Clock.
  double realDt;
  if (config_.fixedDt > 0) {
    realDt = config_.fixedDt;
  } else {
    // Pacing: never faster than the display. The wait comes before the clock is sampled, so the
    // frame's times include it and nothing else in the schedule moves.
    if (impl_->lastRealNow >= 0 && backends_.video)
      if (const double hz = backends_.video->RefreshRate(); hz > 0) {
        // At 50 Hz, a frame sampled at 2.00 s makes the next one due at 2.02 s.
        const double due = impl_->lastRealNow + 1.0 / hz;
        if (backends_.clock->Now() < due) backends_.clock->WaitUntil(due);
      }
    const double now = backends_.clock->Now();
    // The first frame has no predecessor and counts as 1/60 s; a clock that steps back gives 0
    // instead of negative time.
    realDt = impl_->lastRealNow < 0 ? 1.0 / 60.0 : std::max(0.0, now - impl_->lastRealNow);
    impl_->lastRealNow = now;
  }
  // The cap holds back game time alone, so a long stall passes in full on the real-time clock.
  const double gameDt = std::min(realDt, config_.maxFrameTime);
  time_.frameCount += 1;
  time_.realDeltaTime = static_cast<float>(realDt);
  time_.deltaTime = static_cast<float>(gameDt);
  time_.gameTime += gameDt;
  time_.realTimeSinceStart += realDt;
  time_.timeSinceSceneLoad = static_cast<float>(time_.gameTime - impl_->sceneLoadGameTime);

  // 1. Platform events and input.
  if (backends_.input) {
    InputSnapshot previous = input_;
    input_ = InputSnapshot{};
    backends_.input->Poll(time_.frameCount, previous, input_);
  }
  if (input_.quitRequested) quitRequested_ = true;
  if (input_.appPaused || input_.appResumed) {
    const bool paused = input_.appPaused;
    ForEachLiveComponent([&](Component* c) {
      if (c->started_ && c->enabled_) CallSafely(c, [&] { c->OnAppPause(paused); });
      return true;
    });
  }
  // 2. Web poll, and template loads requested in an earlier frame (in request order).
  if (!impl_->templateOps.empty()) {
    auto ops = std::move(impl_->templateOps);
    impl_->templateOps.clear();
    for (auto& op : ops) {
      // Requested in this very frame, so it goes back in the queue.
      if (op->requestFrame >= time_.frameCount) {
        impl_->templateOps.push_back(std::move(op));
        continue;
      }
      op->result = LoadTemplate(op->name);
      op->done = true;
    }
  }
  impl_->RunHooks(Phase::WebPoll);
  // 3. Dispatcher.
  Log::FlushQueued();
  MainThread::Drain();
  // 4. Start phase.
  StartPhase();
  // 5. Physics: fixed steps, then one trigger pass.
  const double step = config_.fixedDt > 0 ? config_.fixedDt : config_.physicsStep;
  impl_->physicsAccumulator += gameDt;
  int steps = 0;
  // The small tolerance keeps rounding from delaying a step that is due. With a step of 0.02 s,
  // 0.005 s left over plus a 0.05 s frame makes two steps and leaves 0.015 s.
  while (impl_->physicsAccumulator + 1e-9 >= step && steps < 5) {
    impl_->physicsAccumulator -= step;
    ++steps;
    PerFrame(kStepFixed);
    impl_->RunHooks(Phase::FixedStep);
  }
  // After five steps the whole steps still owed are dropped, so a slow frame cannot pile up work.
  // With a step of 0.02 s, 0.13 s leaves 0.03 s, cut to 0.01 s.
  if (steps == 5) impl_->physicsAccumulator = std::fmod(impl_->physicsAccumulator, step);
  impl_->RunHooks(Phase::Triggers);
  // 6. Interface pointer events.
  impl_->RunHooks(Phase::Pointer);
  // 7. Per-frame steps.
  PerFrame(kStepUpdate);
  // 8. Tweens.
  tweens_->Update(time_);
  // 9. Delayed and repeating calls.
  calls_->RunDue(time_);
  // 10. Routines.
  routines_->RunPass(time_);
  // 11. Animation.
  impl_->RunHooks(Phase::Animation);
  // 12. Late steps.
  PerFrame(kStepLateUpdate);
  // 13. Audio sync.
  impl_->RunHooks(Phase::AudioSync);
  // 14. Layout and render.
  impl_->RunHooks(Phase::Render);
  onFrameRendered_.Raise();
  // 15. End-of-frame waits.
  routines_->RunEndOfFrame(time_);
  // 16. Deferred destroys.
  ReleaseMarked();
  // 17. Scene switch.
  SwitchScenes();
}

// Ends the engine once; the destructor calls it again harmlessly. Quit steps and the teardown
// event come while the objects still exist, and the open scenes go before the persistent one, so
// persistent components remain available to their destroy steps.
void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  Engine* saved = g_current;
  // Callbacks during teardown reach this engine through Engine::Current(), even if another one was
  // current at the call.
  g_current = this;
  ForEachLiveComponent([&](Component* c) {
    if (c->created_) CallSafely(c, [&] { c->OnAppQuit(); });
    return true;
  });
  onBeforeTeardown_.Raise();
  Assets::RunUnloadHooks();
  for (auto& scene : impl_->scenes) DestroyRoots(*scene);
  ReleaseMarked();
  DestroyRoots(*impl_->persistent);
  ReleaseMarked();
  routines_->StopAllNow();
  calls_->Clear();
  tweens_->Clear();
  // Closed after the last destroy steps; whatever is still queued is dropped without being run.
  MainThread::Shutdown();
  impl_->scenes.clear();
  impl_->persistent.reset();
  Assets::Clear();
  g_current = saved;
}

// --- Input reads ------------------------------------------------------------------------------

int TouchCount() { return static_cast<int>(Engine::Current().input().touches.size()); }
// An index outside the current touches gives a default Touch, so a stale index is harmless.
Touch GetTouch(int i) {
  const auto& t = Engine::Current().input().touches;
  return (i >= 0 && i < static_cast<int>(t.size())) ? t[i] : Touch{};
}
bool PrimaryDown() { return Engine::Current().input().primaryDown; }
bool PrimaryHeld() { return Engine::Current().input().primaryHeld; }
bool PrimaryUp() { return Engine::Current().input().primaryUp; }
Vec2 PrimaryPosition() { return Engine::Current().input().primaryPosition; }
Vec2 MousePosition() { return Engine::Current().input().mousePosition; }
bool KeyDown(Key k) { return Engine::Current().input().keyDown[static_cast<std::size_t>(k)]; }
bool KeyHeld(Key k) { return Engine::Current().input().keyHeld[static_cast<std::size_t>(k)]; }
bool KeyUp(Key k) { return Engine::Current().input().keyUp[static_cast<std::size_t>(k)]; }
const std::vector<WindowChange>& WindowChanges() { return Engine::Current().input().windowChanges; }
float ScreenDpi() {
  Engine& e = Engine::Current();
  const float reported = e.inputSource() ? e.inputSource()->ReportedDpi() : 0.0f;
  // A missing source, zero, a negative value or a non-finite one falls through to the fixed
  // defaults below.
  if (reported > 0 && std::isfinite(reported)) return reported;
  return e.config().headless ? 160.0f : 96.0f;
}

}  // namespace plat
