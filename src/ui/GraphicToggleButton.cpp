/*
 * Sets the sprite first, then the native size, which depends on it.
 */
#include "ui/GraphicToggleButton.hpp"

void GraphicToggleButton::Show(const plat::SpritePtr& sprite) {
  plat::Image* target = image.get();
  if (!target) return;
  target->SetSprite(sprite);
  target->SetNativeSize();
}
