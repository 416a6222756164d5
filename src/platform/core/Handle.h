#pragma once
// Generation-checked weak handles. Everything kept across calls refers to objects and components
// through these: a handle reads as absent once its target is destroyed or marked for destruction.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace plat {

class Registry;

// Base of everything a handle can name (objects and components). Holds the registry slot.
class Entity {
 public:
  Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity();

  // Marked for destruction (reads as gone), or already destroyed.
  bool IsPendingDestroy() const { return marked_; }
  std::uint32_t HandleSlot() const { return slot_; }
  std::uint32_t HandleGeneration() const { return generation_; }

 protected:
  void MarkForDestroy() { marked_ = true; }

 private:
  friend class Registry;
  friend class Engine;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;  // 0: not registered
  bool marked_ = false;
};

// Maps slots to live entities. A slot's generation advances when its entity is released; a slot
// whose generation would wrap is retired, so a stale handle can never resolve to a newcomer.
class Registry {
 public:
  static void Register(Entity& e);
  static void Release(Entity& e);
  static Entity* Resolve(std::uint32_t slot, std::uint32_t generation);
  static std::size_t LiveCount();

 private:
  struct Slot {
    Entity* entity = nullptr;
    std::uint32_t generation = 0;
  };
  static std::vector<Slot>& Slots();
  static std::vector<std::uint32_t>& FreeSlots();
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(T* p) {
    if (p) {
      slot_ = p->HandleSlot();
      generation_ = p->HandleGeneration();
    }
  }
  template <class U>
  requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& o)
      : slot_(o.RawSlot()), generation_(o.RawGeneration()) {}

  // The target, or nullptr once it is destroyed or marked for destruction.
  T* get() const {
    T* p = PeekUntilReleased();
    return (p && !p->IsPendingDestroy()) ? p : nullptr;
  }
  // The target until its memory is released; only for code finishing with an object it tears down.
  T* PeekUntilReleased() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(Registry::Resolve(slot_, generation_));
  }
  bool IsPendingDestroy() const {
    T* p = PeekUntilReleased();
    return p && p->IsPendingDestroy();
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  // Identity: two handles to the same registration, alive or not.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return slot_ == o.RawSlot() && generation_ == o.RawGeneration();
  }
  bool IsEmpty() const { return generation_ == 0; }
  void Reset() { slot_ = generation_ = 0; }

  std::uint32_t RawSlot() const { return slot_; }
  std::uint32_t RawGeneration() const { return generation_; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// Checked downcast of a handle.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace plat

template <class T>
struct std::hash<plat::Ref<T>> {
  std::size_t operator()(const plat::Ref<T>& r) const noexcept {
    return (static_cast<std::size_t>(r.RawSlot()) << 32) ^ r.RawGeneration();
  }
};
