#pragma once
#include "platform/scene/Component.h"

// Development key for level designers: F3 replaces the room the snake is in with the next chosen
// room and variant, so the rooms can be paged through.
class DevRoomKey : public plat::Component {
 public:
  void OnUpdate() override;
};
