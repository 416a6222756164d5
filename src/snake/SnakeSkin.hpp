#pragma once
// Chooses the picture of a snake piece (head or tail link) from its skin's sprite set by the direction
// it travels.
#include "platform/core/Handle.h"
#include "platform/render/SpriteRenderer.h"
#include "snake/AngledSprites.hpp"
#include "snake/RotationDetection.hpp"

class SnakeSkin : public RotationDetection {
 public:
  plat::Ref<plat::SpriteRenderer> _renderRef;  // found on the same object if not set

  void OnCreate() override;
  void CheckDirection() override;
  void DirectionChange() override;
  // From now on the picture keeps the direction it shows (a crashed link jolted backwards).
  void HoldDirection() { _held = true; }

  // Stores the sprite set and shows the picture for the current direction at once.
  void SetSkin(AngledSprites skin);
  const AngledSprites& GetSkin() const { return _skin; }
  void UpdateSkinToRotation();

 private:
  AngledSprites _skin;
  bool _held = false;
};
