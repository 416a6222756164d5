/*
 * Implements the parts of a scene object that change ownership, order or activation. An object is
 * owned by its parent's child list or, without a parent, by its scene's root list, and moves
 * between them as a unique_ptr. The engine is told of changes to activation, scene and components
 * after the object's own fields are updated.
 */
#include "platform/scene/Object.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace plat {

Object::Object() { Registry::Register(*this); }

Object::~Object() {
  // Children and components go first, so their handles die before this one.
  children_.clear();
  components_.clear();
}

void Object::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  Engine::Current().OnObjectActivationChanged(*this, on);
}

void Object::SetParent(Object* p, bool keepWorld) {
  // Setting the same parent again does nothing, not even reorder siblings.
  if (p == parent_) return;
  for (Object* a = p; a; a = a->parent_)
    if (a == this) return;  // would make a cycle
  // Read before relinking, since the world pose depends on the parent.
  const Vec3 worldPos = transform_.position();
  const float worldRot = transform_.worldRotationZ();
  const Vec3 worldScale = transform_.lossyScale();

  std::unique_ptr<Object> self;
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == this) {
      // Taking ownership first keeps the erase from destroying this object.
      self = std::move(*it);
      from.erase(it);
      break;
    }
  parent_ = p;
  Scene* newScene = p ? p->scene_ : scene_;
  if (p)
    p->children_.push_back(std::move(self));
  else
    scene_->roots_.push_back(std::move(self));
  Engine::Current().MoveToScene(*this, newScene);
  transform_.Touch();  // a new parent is a new world pose

  if (keepWorld) {
    transform_.SetPosition(worldPos);
    transform_.SetWorldRotationZ(worldRot);
    const Vec3 ps = p ? p->transform_.lossyScale() : Vec3{1, 1, 1};
    Vec3 ls = transform_.localScale();
    // World scale 2 under a parent of scale 4 gives local 0.5; with a parent scale of 0 the local
    // value stays.
    if (ps.x != 0) ls.x = worldScale.x / ps.x;
    if (ps.y != 0) ls.y = worldScale.y / ps.y;
    transform_.SetLocalScale(ls);
  }
  // Active state depends on ancestors, so it is refreshed even without keepWorld.
  Engine::Current().RefreshActivation(*this);
}

int Object::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const int current = siblingIndex();
  // The index is the final position: moving A to 2 in [A, B, C] gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == current) return;
  auto self = std::move(list[current]);
  list.erase(list.begin() + current);
  list.insert(list.begin() + index, std::move(self));
}

// Searches direct children only, in sibling order.
Object* Object::FindChild(std::string_view n) const {
  for (auto& c : children_)
    if (c->name_ == n && !c->IsPendingDestroy()) return c.get();
  return nullptr;
}

Component& Object::AttachComponent(std::unique_ptr<Component> c, std::uint32_t steps) {
  Component& ref = *c;
  // Owner, registration and list entry are in place before OnConstructed, so that hook can already
  // use its object.
  ref.object_ = this;
  ref.steps_ = steps;
  Registry::Register(ref);
  components_.push_back(std::move(c));
  ++attachCount_;
  ref.OnConstructed();
  Engine::Current().OnComponentAttached(ref);
  return ref;
}

}  // namespace plat
