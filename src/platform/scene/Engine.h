#pragma once
// The engine: owns the scenes, the objects and the frame schedule. One engine is current at a
// time (the game's, or a test's); the free functions below act on it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Video.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace plat {

class IVideo;
class Renderer;
class Routines;
class Calls;
class TweenEngine;
class Physics;
class AudioSystem;
class Prefs;
class Random;

// A code-defined object template: fills the root object the engine made for the copy.
using TemplateBuilder = std::function<void(Object& root)>;
// A code-defined scene: creates its root objects (creation steps run after it returns).
using SceneBuilder = std::function<void()>;

class TemplateRef {
 public:
  TemplateRef() = default;
  const std::string& name() const { return name_; }
  explicit operator bool() const { return !name_.empty(); }
  bool operator==(const TemplateRef&) const = default;

 private:
  friend class Engine;
  explicit TemplateRef(std::string n) : name_(std::move(n)) {}
  std::string name_;
};

struct EngineConfig {
  bool headless = true;
  double fixedDt = 0;         // > 0: fixed-step clock (headless default 1/64)
  double maxFrameTime = 0.1;  // game dt clamp
  double physicsStep = 1.0 / 50.0;
  std::uint64_t seed = 0;
  bool rethrowExceptions = false;  // tests: let a callback's exception escape
};

class AsyncSceneOp {
 public:
  float progress() const;
  bool isDone() const;
  void allowActivation(bool allow);
  bool activationAllowed() const;

 private:
  friend class Engine;
  struct State;
  std::shared_ptr<State> state_;
};

// A template load started with Engine::LoadTemplateAsync: done in the phase 2 (web poll) of the frame
// after the request, built on the main thread, so its completion is deterministic.
class AsyncTemplateOp {
 public:
  AsyncTemplateOp() = default;
  bool isDone() const;
  // The loaded template once done; none before that and when nothing has that name.
  TemplateRef result() const;
  const std::string& name() const;
  explicit operator bool() const { return state_ != nullptr; }

 private:
  friend class Engine;
  struct State;
  std::shared_ptr<State> state_;
};

struct Backends {
  std::unique_ptr<IVideo> video;        // null: nothing is drawn (headless)
  std::unique_ptr<IInputSource> input;  // null: no input
  std::unique_ptr<IClockSource> clock;  // null: fixed step from the config
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {}, Backends backends = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();
  // Unique per engine in the process; state kept per engine (PerEngine<T>) resets when it changes.
  std::uint64_t Id() const { return id_; }

  // --- Registries -------------------------------------------------------------------------
  void RegisterScene(std::string name, SceneBuilder builder);
  std::vector<std::string> BuildSceneNames() const;
  bool HasScene(std::string_view name) const;
  void RegisterTemplate(std::string name, TemplateBuilder builder);
  TemplateRef LoadTemplate(std::string_view name) const;  // none when unknown
  // Every template registered so far (and every file template loaded), sorted.
  std::vector<std::string> TemplateNames() const;
  // The same lookup, finished in the next frame's phase 2 (poll isDone() from a routine).
  AsyncTemplateOp LoadTemplateAsync(std::string_view name);
  // Consulted when a template name is not registered (blueprint files loaded by path); returns no
  // builder when it cannot make one. Found templates are registered and cached.
  using TemplateResolver = std::function<std::optional<TemplateBuilder>(std::string_view name)>;
  void AddTemplateResolver(TemplateResolver resolver);
  // Drops a template a resolver found, with what its builder holds; loading the name again
  // resolves it afresh. Templates registered in code stay. False when nothing was dropped. Never
  // from inside a copy of that template being built.
  bool ForgetTemplate(std::string_view name);

  // --- Objects ----------------------------------------------------------------------------
  ObjectRef CreateObject(std::string name, Object* parent = nullptr);
  ObjectRef Spawn(const TemplateRef& t, Vec3 pos = {}, Vec3 eulerDeg = {}, Object* parent = nullptr);
  void Destroy(Object* o, float afterSeconds = 0);
  void Destroy(Component* c, float afterSeconds = 0);
  void DestroyNow(Object* o);
  void KeepAcrossScenes(Object* o);
  template <class T>
  T* FindFirst() const {
    return dynamic_cast<T*>(FindFirstLive(&IsA<T>));
  }
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    ForEachLiveComponent([&](Component* c) {
      if (IsA<T>(*c)) out.push_back(dynamic_cast<T*>(c));
      return true;
    });
    return out;
  }
  // Whether the component's class converts to T, remembered per class: a search over every
  // component asks this of thousands of them, and a failed dynamic_cast is slow.
  template <class T>
  static bool IsA(const Component& c) {
    if constexpr (std::is_base_of_v<T, Component>) {
      return true;
    } else {
      static std::unordered_map<const std::type_info*, bool> known;
      const std::type_info* type = &typeid(c);
      auto it = known.find(type);
      if (it == known.end()) it = known.emplace(type, dynamic_cast<const T*>(&c) != nullptr).first;
      return it->second;
    }
  }
  // Active objects' components (enabled or not), persistent set first, then scenes in load order,
  // each by creation order. The visitor returns false to stop.
  void ForEachLiveComponent(const std::function<bool(Component*)>& visit) const;
  // The first live component, in that order, that passes `test`: one walk over the components.
  Component* FindFirstLive(bool (*test)(const Component&)) const;
  Object* FindObject(std::string_view name) const;  // first active object with that name
  // Kinds of component that engine facilities visit every frame. A component asks once (in its
  // OnConstructed) and is then listed exactly while its object is active in the hierarchy, so a
  // frame's cost does not grow with the sleeping rooms behind the snake.
  enum class AwakeKind : std::uint8_t { Canvas = 0, ParticleSystem = 1, SpriteRenderer = 2, SortingGroup = 3 };
  void ListWhileAwake(Component& c, AwakeKind kind);
  // The listed components of that kind on active, unmarked objects, in creation order (a copy, so
  // the caller may change the world while it walks it).
  std::vector<Component*> Awake(AwakeKind kind) const;

  // --- Scenes -----------------------------------------------------------------------------
  bool LoadScene(std::string_view name, LoadMode mode = LoadMode::Single);
  std::optional<AsyncSceneOp> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
  std::vector<SceneInfo> OpenScenes() const;
  SceneInfo ActiveScene() const;
  bool IsSceneOpen(std::string_view name) const;
  Event<SceneInfo, LoadMode>& OnSceneLoaded() { return onSceneLoaded_; }

  // --- Frame ------------------------------------------------------------------------------
  void Step();  // one whole frame
  const FrameTime& time() const { return time_; }
  const InputSnapshot& input() const { return input_; }
  InputSnapshot& MutableInput() { return input_; }
  bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }
  void Shutdown();  // the quit sequence; runs once
  bool IsShutDown() const { return shutDown_; }
  void QueueStart(Component& c);
  // Called by the engine when a callback throws: logs naming the component type (or rethrows).
  void ReportException(const Component* c, const char* what);

  // --- Facilities -------------------------------------------------------------------------
  Routines& routines() { return *routines_; }
  Calls& calls() { return *calls_; }
  TweenEngine& tweens() { return *tweens_; }
  IVideo* video() { return backends_.video.get(); }
  IInputSource* inputSource() { return backends_.input.get(); }
  // Raised in the quit sequence after the quit steps, before any object is destroyed (asset unload).
  Event<>& OnBeforeTeardown() { return onBeforeTeardown_; }
  const EngineConfig& config() const { return config_; }
  Event<>& OnFrameRendered() { return onFrameRendered_; }  // after render, before end-of-frame waits
  // Hook for facilities that must run in a fixed phase (tweens, render, ...). Lower order first.
  enum class Phase { WebPoll, FixedStep, Triggers, Pointer, Animation, AudioSync, Render };
  void AddPhaseHook(Phase phase, int order, std::function<void()> fn);

 private:
  friend class Object;
  friend class Component;
  struct Impl;
  void OnComponentAttached(Component& c);
  void OnObjectActivationChanged(Object& o, bool nowActive);
  void RefreshActivation(Object& o);
  void MoveToScene(Object& o, Scene* scene);
  void ActivateSubtree(Object& o);
  void DeactivateSubtree(Object& o);
  template <class F>
  void CallSafely(Component* c, F&& f);
  void RunCreationSteps(Object& root);
  void MarkSubtree(Object& o);
  void DestroyRoots(Scene& scene);  // marks every root of the scene
  void RunDestroySteps(Object& o);
  void ReleaseMarked();
  void StartPhase();
  void PerFrame(std::uint32_t step);
  void SwitchScenes();
  Object& NewObject(std::string name, Object* parent, Scene* scene);

  EngineConfig config_;
  Backends backends_;
  FrameTime time_;
  InputSnapshot input_;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  Event<SceneInfo, LoadMode> onSceneLoaded_;
  Event<> onFrameRendered_;
  Event<> onBeforeTeardown_;
  Engine* previous_ = nullptr;
  std::uint64_t id_ = 0;
  std::unique_ptr<Routines> routines_;
  std::unique_ptr<Calls> calls_;
  std::unique_ptr<TweenEngine> tweens_;
  std::unique_ptr<Impl> impl_;
};

// Free functions on the current engine.
inline ObjectRef CreateObject(std::string name, Object* parent = nullptr) {
  return Engine::Current().CreateObject(std::move(name), parent);
}
inline ObjectRef Spawn(const TemplateRef& t, Vec3 pos = {}, Vec3 euler = {}, Object* parent = nullptr) {
  return Engine::Current().Spawn(t, pos, euler, parent);
}
inline void Destroy(Object* o, float after = 0) { Engine::Current().Destroy(o, after); }
inline void Destroy(Component* c, float after = 0) { Engine::Current().Destroy(c, after); }
inline void DestroyNow(Object* o) { Engine::Current().DestroyNow(o); }
inline void KeepAcrossScenes(Object* o) { Engine::Current().KeepAcrossScenes(o); }
template <class T>
T* FindFirst() {
  return Engine::Current().FindFirst<T>();
}
// The first component implementing interface I, as a handle on the component (empty when none):
// how a lower folder keeps the higher one that serves it without knowing its class.
template <class I>
Ref<Component> FindImplementer() {
  return Ref<Component>(dynamic_cast<Component*>(FindFirst<I>()));
}
template <class T>
std::vector<T*> FindAll() {
  return Engine::Current().FindAll<T>();
}

}  // namespace plat
