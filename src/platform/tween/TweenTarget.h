#pragma once
// What a tween acts on, for KillTweens and for lifetime. A scene target (an object or a component,
// or an interface implemented by one) is held weakly: once it is marked for destruction its tweens
// die without callbacks. Anything else is a plain caller key (an asset, a mixer parameter): those
// tweens survive scene loads and end only when they finish or are killed.
#include <cstdint>
#include <type_traits>

#include "platform/core/Handle.h"

namespace plat {

class Object;
class Transform;

class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}
  template <class T>
  TweenTarget(T* p) {
    if (!p) return;
    if constexpr (std::is_base_of_v<Entity, std::remove_cv_t<T>>) {
      SetEntity(p);
    } else if constexpr (std::is_polymorphic_v<T>) {
      // An interface (HasColor, HasRect) implemented by a component names that component.
      if (const Entity* e = dynamic_cast<const Entity*>(p))
        SetEntity(e);
      else
        SetKey(dynamic_cast<const void*>(p));
    } else {
      SetKey(p);
    }
  }
  template <class T>
  TweenTarget(const Ref<T>& r) {
    if (r.IsEmpty()) return;
    kind_ = Kind::Entity;
    slot_ = r.RawSlot();
    generation_ = r.RawGeneration();
  }

  bool IsEmpty() const { return kind_ == Kind::None; }
  bool IsSceneTarget() const { return kind_ == Kind::Entity; }
  // Plain keys are always alive; scene targets until marked for destruction.
  bool IsAlive() const {
    if (kind_ != Kind::Entity) return true;
    const Entity* e = Registry::Resolve(slot_, generation_);
    return e && !e->IsPendingDestroy();
  }
  // The scene target while it is alive, else null.
  Entity* entity() const {
    if (kind_ != Kind::Entity) return nullptr;
    Entity* e = Registry::Resolve(slot_, generation_);
    return (e && !e->IsPendingDestroy()) ? e : nullptr;
  }
  bool operator==(const TweenTarget&) const = default;

 private:
  enum class Kind : std::uint8_t { None, Entity, Key };
  void SetEntity(const Entity* e) {
    kind_ = Kind::Entity;
    slot_ = e->HandleSlot();
    generation_ = e->HandleGeneration();
  }
  void SetKey(const void* key) {
    kind_ = Kind::Key;
    key_ = key;
  }
  Kind kind_ = Kind::None;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  const void* key_ = nullptr;
};

}  // namespace plat
