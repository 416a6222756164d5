#pragma once
// Base of every scene component. A component belongs to one object, gets a global creation
// sequence number when constructed, and receives the steps it declares (see StepsOf<T>).
#include <cstdint>
#include <string>
#include <typeinfo>

#include "platform/core/Handle.h"

namespace plat {

class Object;
class Transform;
struct Contact;

enum Step : std::uint32_t {
  kStepUpdate = 1u << 0,
  kStepLateUpdate = 1u << 1,
  kStepFixed = 1u << 2,
  kStepContact = 1u << 3,
};

class Component : public Entity {
 public:
  ~Component() override;

  Object& object() const { return *object_; }
  Ref<Object> objectRef() const;
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, on an object active in the hierarchy, not marked.
  bool isActiveAndEnabled() const;

  std::uint64_t CreationSequence() const { return sequence_; }
  bool HasStarted() const { return started_; }
  bool HasCreated() const { return created_; }

  // Exact class name without namespace ("OverlayManager"), and with it ("Quillfen::Ads::Ads").
  virtual std::string TypeName() const;
  virtual std::string QualifiedTypeName() const;
  template <class T>
  bool IsA() const {
    return dynamic_cast<const T*>(this) != nullptr;
  }

  // Called once the component is registered, before any creation step of its scene or copy runs
  // (scene-local singletons register here, so creation order does not matter to their readers).
  virtual void OnConstructed() {}

  // Steps. Override what the component needs; per-frame kinds are detected at compile time.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual int StartPriority() const { return 0; }  // higher starts later
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFixedStep() {}
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnContactEnd(const Contact&) {}
  virtual void OnDestroy() {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppQuit() {}

 protected:
  Component() = default;

 private:
  friend class Object;
  friend class Engine;
  Object* object_ = nullptr;
  std::uint64_t sequence_ = 0;
  std::uint32_t steps_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;        // destroy step ran
  bool batchPending_ = false;     // its creation step waits for the end of a scene build or copy
  std::uint8_t awakeKinds_ = 0;   // the engine's awake lists it asked to be on (Engine::ListWhileAwake)
  std::uint8_t listed_ = 0;       // the engine's lists it is on now (per-frame steps, awake lists)
  std::uint64_t startStamp_ = 0;  // frame in which it last became pending for its start step
};

// Class names from type information: "Quillfen::Ads::Ads" and "Ads".
std::string QualifiedTypeNameOf(const std::type_info& type);
std::string SimpleTypeNameOf(const std::type_info& type);
template <class T>
std::string TypeNameOf() {
  return SimpleTypeNameOf(typeid(T));
}

// Which per-frame steps T overrides, found at compile time so the loop walks only those lists.
template <class T>
constexpr std::uint32_t StepsOf() {
  std::uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) m |= kStepUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) m |= kStepLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>) m |= kStepFixed;
  if constexpr (!std::is_same_v<decltype(&T::OnContactBegin), void (Component::*)(const Contact&)> ||
                !std::is_same_v<decltype(&T::OnContactEnd), void (Component::*)(const Contact&)>)
    m |= kStepContact;
  return m;
}

}  // namespace plat
