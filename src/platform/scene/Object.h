#pragma once
// A scene object: name, tag, layer, active flag, transform, children and components. Objects own
// their children and components; everything else refers to them through Ref handles.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace plat {

class Scene;
class Engine;
class Object;
using ObjectRef = Ref<Object>;

class Object final : public Entity {
 public:
  ~Object() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Object* parent() const { return parent_; }
  ObjectRef parentRef() const { return ObjectRef(parent_); }
  // This object is `ancestor` or lies somewhere under it.
  bool IsAtOrBelow(const Object& ancestor) const {
    for (const Object* a = this; a; a = a->parent_)
      if (a == &ancestor) return true;
    return false;
  }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Object* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Moves this object under `p` (nullptr: a root of its scene). Keeps the world position, z rotation
  // and, where invertible, x/y scale when keepWorld.
  void SetParent(Object* p, bool keepWorld = true);
  int siblingIndex() const;
  void SetSiblingIndex(int i);
  Object* FindChild(std::string_view name) const;
  Scene* scene() const { return scene_; }
  ObjectRef ref() { return ObjectRef(this); }
  // The object template this is a copy of ("" when made in code).
  const std::string& sourceTemplate() const { return sourceTemplate_; }

  template <class T, class... A>
  T& AddComponent(A&&... args);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsPendingDestroy()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsPendingDestroy()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeSelf = true) const {
    for (const Object* o = includeSelf ? this : parent_; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // How many components were ever added to this object: a search that found nothing needs
  // repeating only once this changed (see CachedComponent).
  std::uint32_t attachCount() const { return attachCount_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;
  friend class Transform;
  Object();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    // A rejected object prunes its whole subtree. Called on an inactive object with the default
    // flag, the search therefore returns an empty list, without even that object's own components.
    if (IsPendingDestroy() || (!includeInactive && !activeInHierarchy())) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsPendingDestroy()) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  Component& AttachComponent(std::unique_ptr<Component> c, std::uint32_t steps);

  std::string name_;
  std::string tag_;
  std::string sourceTemplate_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // cached; kept by the engine
  Transform transform_{*this};
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint32_t attachCount_ = 0;
};

template <class T, class... A>
T& Object::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  // Taken before the move empties c. The component itself stays put on the heap, so the reference
  // remains good after its pointer changes hands.
  T& ref = *c;
  // StepsOf needs the concrete type, which is lost once AttachComponent sees a plain Component.
  AttachComponent(std::move(c), StepsOf<T>());
  return ref;
}

}  // namespace plat
