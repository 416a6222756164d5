#pragma once
// Development key for designers: F4 places a power-up display (the one the rooms carry) in the room
// the snake is in, three rows above the room's centre, so the power-ups can be tried without
// walking to a room that offers them.
#include "platform/scene/Component.h"

class DevModsKey : public plat::Component {
 public:
  static constexpr const char* kDisplayTemplate = "objects/CharacterModsDisplay";
  static constexpr float kRowsAboveCentre = 3;

  void OnUpdate() override;
};
