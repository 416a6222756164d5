#pragma once
// A rectangle of a texture with a pivot and a pixels-per-unit scale: what a SpriteRenderer shows.
// Sprites are shared, immutable values (SpritePtr); "no sprite" is an empty pointer.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace plat {

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

// Texture pixels, (0, 0) at the bottom-left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

class Sprite {
  struct Private {};

 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  // Nothing (with a warning) when there is no texture, the rectangle is empty or leaves the texture,
  // or pixelsPerUnit is not positive. pivot is normalised: (0, 0) bottom-left, (1, 1) top-right.
  static SpritePtr Create(std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot = {0.5f, 0.5f},
                          float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});
  // The whole texture with a centred pivot.
  static SpritePtr FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = kDefaultPixelsPerUnit);

  Sprite(Private, std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot, float ppu, std::string name);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  PixelRect rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const std::string& name() const { return name_; }
  // Size in world units at scale 1.
  Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  // Maps the unit quad [-0.5, 0.5]^2 onto the sprite's rectangle in its local units, pivot at 0.
  Affine2 QuadToLocal() const;
  // The rectangle in texture coordinates with v running down, as DrawQuad wants it.
  void UvRect(float& u0, float& v0, float& u1, float& v1) const;

 private:
  std::shared_ptr<Texture> texture_;
  PixelRect rect_;
  Vec2 pivot_;
  float pixelsPerUnit_;
  std::string name_;
};

}  // namespace plat
