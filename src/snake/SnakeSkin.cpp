/*
 * Picks one of a skin's four sprites from the normalised direction kept by the rotation detection
 * base, whenever that direction changes or a new skin is set.
 */
#include "snake/SnakeSkin.hpp"

#include "platform/scene/Object.h"

void SnakeSkin::OnCreate() {
  if (!_renderRef) _renderRef = plat::Ref<plat::SpriteRenderer>(object().GetComponent<plat::SpriteRenderer>());
}

void SnakeSkin::CheckDirection() {
  // Skipping the base check freezes the stored direction, so even a later SetSkin draws the held
  // facing.
  if (!_held) RotationDetection::CheckDirection();
}

void SnakeSkin::DirectionChange() {
  OnDirectionChange.Raise();
  UpdateSkinToRotation();
}

void SnakeSkin::SetSkin(AngledSprites skin) {
  _skin = std::move(skin);
  UpdateSkinToRotation();
}

void SnakeSkin::UpdateSkinToRotation() {
  plat::SpriteRenderer* renderer = _renderRef.get();
  // This lookup is not stored; it lets a skin show while _renderRef is still empty.
  if (!renderer) renderer = object().GetComponent<plat::SpriteRenderer>();
  if (!renderer) return;
  const plat::Vec2 n = _normalizedDirection;
  // Before any movement the direction is (0, 0), which falls through to the right-facing picture.
  if (_skin.useUpForAll || n == plat::Vec2{0, 1})
    renderer->SetSprite(_skin.up);
  else if (n == plat::Vec2{0, -1})
    renderer->SetSprite(_skin.down);
  else if (n == plat::Vec2{-1, 0})
    renderer->SetSprite(_skin.left);
  else
    renderer->SetSprite(_skin.right);
}
