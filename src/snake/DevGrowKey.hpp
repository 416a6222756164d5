#pragma once
#include "platform/scene/Component.h"

// Development shortcut until pickups exist: G grows the snake by one, as a grow pickup would (the
// score rises and the tail lengthens by one link at the next move).
class DevGrowKey : public plat::Component {
 public:
  void OnUpdate() override;
};
