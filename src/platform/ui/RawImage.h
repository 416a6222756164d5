#pragma once
// A texture (or a part of it) stretched over its rectangle; no texture draws a plain rectangle.
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace plat {

class RawImage : public Graphic {
 public:
  RawImage() = default;
  explicit RawImage(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
  // The part of the texture shown, in 0..1 from its bottom-left corner (default: all of it).
  RectF uvRect() const { return uvRect_; }
  void SetUvRect(RectF r) { uvRect_ = r; }

  // The shown part's size in texture pixels; none without a texture.
  std::optional<Vec2> PreferredSize() const override;
  void BuildQuads(std::vector<UiQuad>& out, float pixelsPerUnit) override;

 private:
  std::shared_ptr<Texture> texture_;
  RectF uvRect_{0, 0, 1, 1};
};

}  // namespace plat
