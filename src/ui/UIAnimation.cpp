/*
 * Finds the graphic and the rectangle an interface animation works on, and keeps them. The object
 * is searched only while a reference is empty, so one read by ReadFields takes precedence over the
 * object's own.
 */
#include "ui/UIAnimation.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

plat::Graphic* UIAnimation::GetGraphic() {
  if (_graphic.IsEmpty()) _graphic = plat::Ref<plat::Graphic>(object().GetComponent<plat::Graphic>());
  return _graphic.get();
}

plat::RectTransform* UIAnimation::GetRectTransform() {
  if (_rectTransform.IsEmpty()) _rectTransform = plat::Ref<plat::RectTransform>(plat::RectTransform::Of(object()));
  return _rectTransform.get();
}

void UIAnimation::ReadFields(const plat::FieldReader& r) {
  BaseAnimation::ReadFields(r);
  r.ReadRef("_graphic", _graphic);
  r.ReadRef("_rectTransform", _rectTransform);
}
