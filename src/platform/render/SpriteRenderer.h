#pragma once
// Draws a sprite at its object's transform, tinted by `color`, placed by sorting layer and order
// (and by any SortingGroup above it). No sprite draws nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/HasColor.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace plat {

class SpriteRenderer : public Component, public HasColor {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr sprite) : sprite_(std::move(sprite)) {}

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }

  Color color() const { return color_; }
  Color GetColor() const override { return color_; }
  void SetColor(Color c) override { color_ = c; }

  const std::string& sortingLayer() const { return sortingLayer_; }
  // An unknown name is kept (and read back) but draws as Default, with a warning.
  void SetSortingLayer(std::string_view name);
  int sortingLayerRank() const { return layerRank_; }
  std::int32_t sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(std::int32_t order) { sortingOrder_ = order; }

  // World-space size of the sprite at the object's scale 1 (zero without a sprite).
  Vec2 size() const { return sprite_ ? sprite_->size() : Vec2{}; }

  // Registers with the renderer; a subclass that overrides it must call this one.
  void OnConstructed() override;

 private:
  std::string Describe() const;
  SpritePtr sprite_;
  Color color_{1, 1, 1, 1};
  std::string sortingLayer_ = "Default";
  int layerRank_ = SortingLayers::kDefaultRank;
  std::int32_t sortingOrder_ = 0;
};

}  // namespace plat
