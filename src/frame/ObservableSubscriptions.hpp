#pragma once
// The listener side shared by watched values: subscribing calls the new listener at once with the
// current value (Derived::Value()), and Notify tells every listener of a new one.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Event.h"

template <class T, class Derived>
class ObservableSubscriptions {
 public:
  using Callback = std::function<void(T)>;

  // Adds the listener, then calls it (only it) with the current value.
  plat::Connection Subscribe(plat::Owner owner, plat::ListenerKey key, Callback callback) {
    plat::Connection c = _subscription.Subscribe(owner, key, callback);
    if (owner.IsAlive()) callback(static_cast<const Derived&>(*this).Value());
    return c;
  }
  template <class C>
  requires std::is_base_of_v<plat::Entity, C> plat::Connection Subscribe(C* self, void (C::*m)(T)) {
    return Subscribe(plat::Owner(self), plat::ListenerKey::Of(m), [self, m](T v) { (self->*m)(std::move(v)); });
  }
  // Removes the most recent registration of (owner, key).
  bool Unsubscribe(const plat::Owner& owner, const plat::ListenerKey& key) {
    return _subscription.Unsubscribe(owner, key);
  }
  template <class C>
  bool Unsubscribe(C* self, void (C::*m)(T)) {
    return Unsubscribe(plat::Owner(self), plat::ListenerKey::Of(m));
  }
  std::size_t ListenerCount() const { return _subscription.ListenerCount(); }

 protected:
  ObservableSubscriptions() = default;
  void Notify(T value) { _subscription.Raise(std::move(value)); }

 private:
  plat::Event<T> _subscription;
};
