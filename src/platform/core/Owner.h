#pragma once
// Who owns a subscription, a routine or a delayed call. When the owner dies (a component or object
// destroyed or marked, a LifetimeToken gone), what it owns is skipped and dropped.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "platform/core/Handle.h"

namespace plat {

// Member of a plain (non-scene) object that subscribes or schedules: its death ends what it owns.
class LifetimeToken {
 public:
  LifetimeToken() : alive_(std::make_shared<std::atomic<bool>>(true)) {}
  LifetimeToken(const LifetimeToken&) = delete;
  LifetimeToken& operator=(const LifetimeToken&) = delete;
  ~LifetimeToken() { alive_->store(false); }
  std::shared_ptr<const std::atomic<bool>> Flag() const { return alive_; }

 private:
  std::shared_ptr<std::atomic<bool>> alive_;
};

class Owner {
 public:
  enum class Kind : std::uint8_t { None, Process, Entity, Token, Asset };

  Owner() = default;
  Owner(const Entity* e) : kind_(e ? Kind::Entity : Kind::None) {
    if (e) {
      slot_ = e->HandleSlot();
      generation_ = e->HandleGeneration();
    }
  }
  Owner(const LifetimeToken& t) : kind_(Kind::Token), token_(t.Flag()) {}
  static Owner Process() { return Owner(Kind::Process); }
  // Data assets live for the process; they own what they subscribe until the process ends.
  static Owner Asset(const void* asset) {
    Owner o(Kind::Asset);
    o.asset_ = asset;
    return o;
  }

  bool IsAlive() const {
    switch (kind_) {
      case Kind::Process:
      case Kind::Asset:
        return true;
      case Kind::Entity: {
        Entity* e = Registry::Resolve(slot_, generation_);
        return e && !e->IsPendingDestroy();
      }
      case Kind::Token:
        return token_ && token_->load();
      case Kind::None:
        return false;
    }
    return false;
  }
  // Gone for good (released or token dead), as opposed to merely marked: safe to drop entries.
  bool IsGoneForGood() const {
    if (kind_ == Kind::Entity) return Registry::Resolve(slot_, generation_) == nullptr;
    if (kind_ == Kind::Token) return !token_ || !token_->load();
    return kind_ == Kind::None;
  }
  Kind kind() const { return kind_; }
  Entity* entity() const { return kind_ == Kind::Entity ? Registry::Resolve(slot_, generation_) : nullptr; }

  bool operator==(const Owner& o) const {
    return kind_ == o.kind_ && slot_ == o.slot_ && generation_ == o.generation_ && token_ == o.token_ &&
           asset_ == o.asset_;
  }

 private:
  explicit Owner(Kind k) : kind_(k) {}
  Kind kind_ = Kind::None;
  std::uint32_t slot_ = 0, generation_ = 0;
  std::shared_ptr<const std::atomic<bool>> token_;
  const void* asset_ = nullptr;
};

// Identity of a listener next to its owner: a member-function identity or an explicit tag.
class ListenerKey {
 public:
  ListenerKey() = default;
  explicit ListenerKey(std::uint64_t tag) : type_(&typeid(void)), size_(sizeof tag) {
    std::memcpy(bytes_, &tag, sizeof tag);
  }
  explicit ListenerKey(std::string_view tag) : ListenerKey(Hash(tag)) {}
  explicit ListenerKey(const char* tag) : ListenerKey(std::string_view(tag)) {}
  template <class M>
  requires std::is_member_function_pointer_v<M>
  static ListenerKey Of(M m) {
    static_assert(sizeof(M) <= sizeof(bytes_));
    ListenerKey k;
    k.type_ = &typeid(M);
    k.size_ = sizeof(M);
    std::memcpy(k.bytes_, &m, sizeof(M));
    return k;
  }
  bool operator==(const ListenerKey& o) const {
    return type_ && o.type_ && *type_ == *o.type_ && size_ == o.size_ && std::memcmp(bytes_, o.bytes_, size_) == 0;
  }

 private:
  static std::uint64_t Hash(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : s) h = (h ^ ch) * 1099511628211ull;
    return h;
  }
  const std::type_info* type_ = nullptr;
  std::size_t size_ = 0;
  unsigned char bytes_[32] = {};
};

}  // namespace plat
