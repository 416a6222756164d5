#include "platform/ui/RawImage.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace plat {

std::optional<Vec2> RawImage::PreferredSize() const {
  if (!texture_) return std::nullopt;
  return Vec2{static_cast<float>(texture_->width()) * std::fabs(uvRect_.width),
              static_cast<float>(texture_->height()) * std::fabs(uvRect_.height)};
}

void RawImage::BuildQuads(std::vector<UiQuad>& out, float /*pixelsPerUnit*/) {
  const RectTransform* r = rectTransform();
  if (!r) return;
  UiQuad q;
  q.rect = r->rect();
  q.color = color();
  q.texture = texture_;
  // uvRect runs up from the bottom; the quad's v runs down from the top.
  q.u0 = uvRect_.x;
  q.u1 = uvRect_.x + uvRect_.width;
  q.v0 = 1.0f - (uvRect_.y + uvRect_.height);
  q.v1 = 1.0f - uvRect_.y;
  out.push_back(std::move(q));
}

}  // namespace plat
