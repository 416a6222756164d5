#pragma once
// One headless engine with the whole catalogue registered, made once per process: the harnesses that
// read game data (data assets, object templates) need every asset type and component factory, and
// building an engine per input would cost more than the reading.
#include "../common/GameEngine.hpp"

namespace fuzz {

// Never destroyed: at exit the engine would outlive the registries its objects release into.
inline plat::Engine& GameEngine() {
  static plat::Engine& engine = *[] { return MakeGameEngine().release(); }();
  return engine;
}

}  // namespace fuzz
