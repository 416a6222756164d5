#pragma once
// Counts the raises of an event without arguments, for as long as it lives.
#include "platform/core/Event.h"

namespace plat::testkit {

struct EventCounter {
  int count = 0;
  LifetimeToken token;
  void Listen(Event<>& e) {
    e.Subscribe(Owner(token), ListenerKey("count"), [this] { ++count; });
  }
};

}  // namespace plat::testkit
