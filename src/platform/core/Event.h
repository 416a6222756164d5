#pragma once
// Multicast events. Listeners run synchronously in subscription order. A raise works on a snapshot
// taken when it starts: listeners added during it are not called; listeners unsubscribed during it
// still are, unless their owner has died by the time their turn comes.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Owner.h"

namespace plat {

namespace detail {
struct ListenerBase {
  Owner owner;
  ListenerKey key;
  std::uint64_t id = 0;
};
struct ListenerListBase {
  virtual ~ListenerListBase() = default;
  virtual bool Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// A subscription's handle: disconnecting removes exactly that registration. Holds the list weakly,
// so disconnecting after the publisher is gone is a no-op.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::ListenerListBase> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}
  bool Disconnect() {
    auto l = list_.lock();
    list_.reset();
    return l && l->Remove(id_);
  }
  bool IsConnected() const { return !list_.expired() && id_ != 0; }

 private:
  std::weak_ptr<detail::ListenerListBase> list_;
  std::uint64_t id_ = 0;
};

class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}
  ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      c_.Disconnect();
      c_ = std::exchange(o.c_, {});
    }
    return *this;
  }
  ~ScopedConnection() { c_.Disconnect(); }

 private:
  Connection c_;
};

template <class... A>
class Event {
  struct Listener : detail::ListenerBase {
    std::function<void(A...)> fn;
  };
  struct List : detail::ListenerListBase {
    std::vector<std::shared_ptr<Listener>> items;
    int depth = 0;
    bool Remove(std::uint64_t id) override {
      for (auto it = items.begin(); it != items.end(); ++it)
        if ((*it)->id == id) {
          items.erase(it);
          return true;
        }
      return false;
    }
  };

 public:
  Event() : list_(std::make_shared<List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Connection Subscribe(Owner owner, ListenerKey key, std::function<void(A...)> fn) {
    Prune();
    auto l = std::make_shared<Listener>();
    l->owner = std::move(owner);
    l->key = key;
    l->id = NextId();
    l->fn = std::move(fn);
    list_->items.push_back(l);
    return Connection(list_, l->id);
  }
  // Member function of a component or other entity; owner = self, key = the member.
  template <class C>
  requires std::is_base_of_v<Entity, C> Connection Subscribe(C* self, void (C::*m)(A...)) {
    return Subscribe(Owner(self), ListenerKey::Of(m), [self, m](A... args) { (self->*m)(args...); });
  }
  // Adds only when (owner, key) is not subscribed yet.
  Connection SubscribeOnce(Owner owner, ListenerKey key, std::function<void(A...)> fn) {
    if (IsSubscribed(owner, key)) return {};
    return Subscribe(std::move(owner), key, std::move(fn));
  }
  template <class C>
  requires std::is_base_of_v<Entity, C> Connection SubscribeOnce(C* self, void (C::*m)(A...)) {
    if (IsSubscribed(Owner(self), ListenerKey::Of(m))) return {};
    return Subscribe(self, m);
  }
  // Removes the most recent registration of (owner, key).
  bool Unsubscribe(const Owner& owner, const ListenerKey& key) {
    auto& items = list_->items;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if ((*it)->owner == owner && (*it)->key == key) {
        items.erase(std::next(it).base());
        return true;
      }
    return false;
  }
  template <class C>
  bool Unsubscribe(C* self, void (C::*m)(A...)) {
    return Unsubscribe(Owner(self), ListenerKey::Of(m));
  }
  bool IsSubscribed(const Owner& owner, const ListenerKey& key) const {
    for (auto& l : list_->items)
      if (l->owner == owner && l->key == key && l->owner.IsAlive()) return true;
    return false;
  }
  template <class C>
  bool IsSubscribed(C* self, void (C::*m)(A...)) const {
    return IsSubscribed(Owner(self), ListenerKey::Of(m));
  }

  void Raise(A... args) {
    if (list_->items.empty()) return;
    if (list_->depth >= kMaxDepth) {
      Log::Error("Event raised more than 64 times nested; the innermost raise is dropped");
      return;
    }
    auto keep = list_;  // a listener may destroy the event's owner
    const auto snapshot = keep->items;
    ++keep->depth;
    struct DepthGuard {
      List& l;
      ~DepthGuard() { --l.depth; }
    } guard{*keep};
    for (auto& l : snapshot)
      if (l->owner.IsAlive()) l->fn(args...);
  }

  // Registrations whose owner is alive.
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (auto& l : list_->items)
      if (l->owner.IsAlive()) ++n;
    return n;
  }
  void Clear() { list_->items.clear(); }

 private:
  static constexpr int kMaxDepth = 64;
  static std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
  }
  // Drops registrations whose owner is gone for good, so lists kept by process-lifetime assets do
  // not grow across scene reloads.
  void Prune() {
    auto& items = list_->items;
    std::erase_if(items, [](const std::shared_ptr<Listener>& l) { return l->owner.IsGoneForGood(); });
  }
  std::shared_ptr<List> list_;
};

}  // namespace plat
