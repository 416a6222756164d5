#pragma once
// A process-wide manager singleton, reached through T::script(): created on first use (from the
// object template named after T when there is one), initialised once and kept across scenes.
#include <string>

#include "frame/Manager.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/PerEngine.h"

// Marks managers that are singletons themselves (a back end must not be one).
class SingletonManager : public Manager {};

template <class T>
class ManagerInstance : public SingletonManager {
 public:
  static T* script();
  static void SetScript(T* value) {
    auto& s = State();
    s._instance = plat::Ref<T>(value);
    s._isInstantiated = value != nullptr;
  }
  static bool HasInstance() {
    auto& s = State();
    return s._isInstantiated && !s._isQuittingApplication;
  }
  // Empty on purpose: calling it through script() forces the manager to exist.
  void ForceInstanceCreation() {}

  void OnCreate() override;
  void OnDestroy() override;
  void OnAppQuit() override { State()._isQuittingApplication = true; }

 protected:
  struct Statics {
    plat::Ref<T> _instance;
    bool _isInstantiated = false;
    bool _isDestroyingCopy = false;
    bool _isQuittingApplication = false;
  };
  static Statics& State() {
    static plat::PerEngine<Statics> statics;
    return statics.Get();
  }
  static void Register(T* instance) {
    auto& s = State();
    s._instance = plat::Ref<T>(instance);
    s._isInstantiated = true;
  }
  static void Initialise(T* instance) { static_cast<ManagerInstance*>(instance)->EnsureInitialized(); }
};

template <class T>
T* ManagerInstance<T>::script() {
  auto& s = State();
  if (s._isInstantiated) {
    if (T* live = s._instance.get()) return live;
    s._isInstantiated = false;  // the registered one is being destroyed: find or make another
  }
  const std::string typeName = plat::TypeNameOf<T>();
  if (s._isQuittingApplication) {
    plat::Log::Info(typeName +
                    " is already destroyed. Returning null. Please check HasInstance() first before accessing "
                    "instance in destructor.");
    return nullptr;
  }
  plat::Engine& engine = plat::Engine::Current();
  std::vector<T*> live = engine.FindAll<T>();
  if (!live.empty()) {
    T* first = live.front();
    // Registered before it is initialised, so an InitManager that reads script() finds it.
    Register(first);
    if (live.size() > 1) {
      first->LogWarning("There is more than one instance of Singleton of type \"" + typeName +
                        "\". Keeping the first. Destroying the others.");
      for (std::size_t i = 1; i < live.size(); ++i) engine.DestroyNow(&live[i]->object());
    }
    Initialise(first);
    return s._instance.get();
  }

  plat::TemplateRef prefab = engine.LoadTemplate(typeName);
  T* instance = nullptr;
  if (!prefab) {
    plat::ObjectRef o = engine.CreateObject(typeName);
    instance = &o->template AddComponent<T>();  // its creation step registers and initialises it
  } else {
    plat::ObjectRef o = engine.Spawn(prefab);
    if (!o) {
      plat::Log::Error("Could not find Prefab \"" + typeName + "\" on Resources for Singleton of type \"" + typeName +
                       "\".");
      return nullptr;
    }
    o->SetName(typeName);
    instance = o->template GetComponent<T>();
    if (!instance) {
      plat::Log::Warning("There wasn't a component of type \"" + typeName + "\" inside prefab \"" + typeName +
                         "\". Creating one.");
      instance = &o->template AddComponent<T>();
    }
  }
  if (!s._isInstantiated || !s._instance.get()) Register(instance);
  Initialise(s._instance.get());
  return s._instance.get();
}

template <class T>
void ManagerInstance<T>::OnCreate() {
  auto& s = State();
  T* self = static_cast<T*>(this);
  if (!IsManagerInitialized() || s._isInstantiated) script();
  if (IsPendingDestroy()) return;  // this copy was the duplicate
  std::vector<T*> live = plat::FindAll<T>();
  if (live.empty()) return;
  s._instance = plat::Ref<T>(live.front());
  if (live.size() == 1) {
    Manager::OnCreate();
    return;
  }
  s._isDestroyingCopy = true;
  for (std::size_t i = 1; i < live.size(); ++i) plat::DestroyNow(&live[i]->object());
  s._isDestroyingCopy = false;
  (void)self;
}

template <class T>
void ManagerInstance<T>::OnDestroy() {
  auto& s = State();
  // Only the registered instance's end unregisters: a destroyed duplicate leaves the kept one alone.
  if (s._instance.PeekUntilReleased() == static_cast<T*>(this)) {
    s._isInstantiated = false;
    s._instance.Reset();
  }
}
