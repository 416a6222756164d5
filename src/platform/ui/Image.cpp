/*
 * Turns a sprite into a native size and into one quad stretched over the object's rectangle,
 * tinted by the graphic's colour.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace plat {

std::optional<Vec2> Image::NativeSize() const {
  if (!sprite_) return std::nullopt;
  const Canvas* c = canvas();
  const float reference = c ? c->referencePixelsPerUnit() : Canvas::kReferencePixelsPerUnit;
  // With a reference of 100 and a sprite at 50 pixels per unit this is 2, so 64 pixels span 128
  // units.
  const float unitsPerPixel = reference / sprite_->pixelsPerUnit();
  const PixelRect px = sprite_->rect();
  return Vec2{static_cast<float>(px.width) * unitsPerPixel, static_cast<float>(px.height) * unitsPerPixel};
}

void Image::SetNativeSize() {
  RectTransform* r = rectTransform();
  const auto size = NativeSize();
  if (!r || !size) return;
  // The size delta equals the whole size only once both anchors meet.
  r->SetAnchors(r->anchorMin(), r->anchorMin());
  r->SetPivot(sprite_->pivot());
  r->SetSizeDelta(*size);
}

void Image::BuildQuads(std::vector<UiQuad>& out, float /*pixelsPerUnit*/) {
  const RectTransform* r = rectTransform();
  if (!r) return;
  UiQuad q;
  q.rect = r->rect();
  q.color = color();
  if (sprite_) {
    q.texture = sprite_->texture();
    sprite_->UvRect(q.u0, q.v0, q.u1, q.v1);
    q.sprite = sprite_;
  }
  out.push_back(std::move(q));
}

}  // namespace plat
