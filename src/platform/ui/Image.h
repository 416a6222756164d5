#pragma once
// A sprite stretched over its rectangle (no sprite: a plain rectangle of its colour).
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace plat {

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(SpritePtr sprite) : sprite_(std::move(sprite)) {}

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }

  // The sprite's pixel size in canvas units (sprite pixels over the canvas's reference pixels per
  // unit, scaled by the sprite's own pixels per unit); none without a sprite.
  std::optional<Vec2> NativeSize() const;
  // Collapses the anchors to a point, sizes the rectangle to NativeSize() and takes the sprite's pivot.
  // Nothing happens without a sprite.
  void SetNativeSize();

  std::optional<Vec2> PreferredSize() const override { return NativeSize(); }
  void BuildQuads(std::vector<UiQuad>& out, float pixelsPerUnit) override;

 private:
  SpritePtr sprite_;
};

}  // namespace plat
