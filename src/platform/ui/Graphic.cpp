/*
 * Ties a graphic to its object's rectangle and, unless BuildQuads is overridden, draws it as one
 * untextured quad in the graphic's colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace plat {

void Graphic::OnConstructed() { rect_ = Ref<RectTransform>(&RectTransform::Ensure(object())); }

RectTransform* Graphic::rectTransform() const {
  // The lookup on the object serves as fallback whenever the stored reference yields null.
  if (RectTransform* r = rect_.get()) return r;
  return RectTransform::Of(object());
}

Canvas* Graphic::canvas() const { return object().GetComponentInParent<Canvas>(); }

void Graphic::BuildQuads(std::vector<UiQuad>& out, float /*pixelsPerUnit*/) {
  const RectTransform* r = rectTransform();
  if (!r) return;
  UiQuad q;
  q.rect = r->rect();
  q.color = color();
  out.push_back(std::move(q));
}

}  // namespace plat
