#pragma once
// Runs one scripted action per frame from its per-frame step (after that frame's trigger pass), the
// way game code moves things.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/scene/Component.h"

namespace platform_test {

class ScriptDriver : public plat::Component {
 public:
  std::vector<std::function<void()>> script;
  std::size_t next = 0;
  void OnUpdate() override {
    if (next < script.size()) script[next++]();
  }
};

}  // namespace platform_test
