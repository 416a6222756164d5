#pragma once
// A value that others watch. Every assignment notifies, also when the value did not change, so a
// screen can re-show what it already shows; subscribing calls the new listener at once.
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Event.h"

template <class T>
class Observable {
 public:
  using Callback = std::function<void(T)>;

  explicit Observable(T value = T{}) : _value(std::move(value)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& Value() const { return _value; }
  void SetValue(T value) {
    _value = std::move(value);
    _subscription.Raise(_value);
  }

  // Adds the listener, then calls it (only it) with the current value.
  plat::Connection Subscribe(plat::Owner owner, plat::ListenerKey key, Callback callback) {
    plat::Connection c = _subscription.Subscribe(owner, key, callback);
    if (owner.IsAlive()) callback(_value);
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

 private:
  T _value;
  plat::Event<T> _subscription;
};
