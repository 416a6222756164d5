/*
 * Checks the texture, rectangle and scale once in Create, so the geometry methods can divide by
 * the scale and the texture size without tests of their own. QuadToLocal and UvRect then derive
 * the quad's placement and texture coordinates from those fixed values.
 */
#include "platform/render/Sprite.h"

#include <cmath>

#include "platform/core/Log.h"

namespace plat {

Sprite::Sprite(Private, std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot, float ppu, std::string name)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(ppu), name_(std::move(name)) {}

SpritePtr Sprite::Create(std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit,
                         std::string name) {
  const std::string label = name.empty() ? std::string("(unnamed)") : name;
  if (!texture) {
    Log::Warning("Sprite " + label + " has no texture");
    return nullptr;
  }
  // The rectangle may end exactly on the texture's edge: x 48 with width 16 fits a texture 64
  // wide, x 49 does not.
  if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.width > texture->width() ||
      rect.y + rect.height > texture->height()) {
    Log::Warning("Sprite " + label + ": rectangle " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                 std::to_string(rect.width) + "x" + std::to_string(rect.height) + " does not fit its " +
                 std::to_string(texture->width()) + "x" + std::to_string(texture->height()) + " texture");
    return nullptr;
  }
  // The negated comparison is also true for NaN, which `<= 0` would let through.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
    Log::Warning("Sprite " + label + ": pixels per unit must be positive");
    return nullptr;
  }
  // A non-finite pivot becomes the centre without a warning; finite values outside 0 to 1 are kept
  // and put the pivot outside the rectangle.
  if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) pivot = {0.5f, 0.5f};
  return std::make_shared<const Sprite>(Private{}, std::move(texture), rect, pivot, pixelsPerUnit, std::move(name));
}

SpritePtr Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  if (!texture) return Create(nullptr, {}, {}, pixelsPerUnit);
  const PixelRect whole{0, 0, texture->width(), texture->height()};
  // Read before the call below moves the pointer away.
  std::string name = texture->name();
  return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit, std::move(name));
}

// For 200x100 pixels at 100 per unit the size is 2x1; pivot (0, 0) shifts the quad by (1, 0.5),
// which puts its bottom-left corner on the origin.
Affine2 Sprite::QuadToLocal() const {
  const Vec2 s = size();
  // The quad's centre sits (0.5 - pivot) sizes away from the pivot.
  return {s.x, 0, 0, s.y, (0.5f - pivot_.x) * s.x, (0.5f - pivot_.y) * s.y};
}

void Sprite::UvRect(float& u0, float& v0, float& u1, float& v1) const {
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  u0 = rect_.x / w;
  u1 = (rect_.x + rect_.width) / w;
  // The rectangle's y counts up from the bottom, v down from the top: y 0 and height 16 in a
  // texture 64 high give v0 0.75 and v1 1.
  v0 = 1.0f - (rect_.y + rect_.height) / h;  // top edge of the rectangle
  v1 = 1.0f - rect_.y / h;
}

}  // namespace plat
