#pragma once
// Static state that belongs to the running engine: it starts afresh whenever a new engine becomes
// current (a test's engine, or the game's), so class-wide singletons never leak between engines.
#include <cstdint>

#include "platform/scene/Engine.h"

namespace plat {

template <class T>
class PerEngine {
 public:
  T& Get() {
    const std::uint64_t id = Engine::HasCurrent() ? Engine::Current().Id() : 0;
    if (id != owner_) {
      value_ = T{};
      owner_ = id;
    }
    return value_;
  }
  T* operator->() { return &Get(); }

 private:
  std::uint64_t owner_ = ~0ull;
  T value_{};
};

}  // namespace plat
