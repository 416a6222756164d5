/*
 * Shows the sprite for the toggle's state and fits the image to it, or does nothing when there is
 * no image.
 */
#include "ui/GraphicToggleButton.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/ui/Image.h"

void GraphicToggleButton::Show(const plat::SpritePtr& sprite) {
  plat::Image* target = image.get();
  if (!target) return;
  target->SetSprite(sprite);
  // Must follow SetSprite, as the size comes from the sprite now set.
  target->SetNativeSize();
}

void GraphicToggleButton::ReadFields(const plat::FieldReader& r) {
  UIToggleButton::ReadFields(r);
  r.ReadRef("image", image);
  plat::ReadSprite(r, "onGraphic", onGraphic);
  plat::ReadSprite(r, "offGraphic", offGraphic);
}
