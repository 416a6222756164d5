#pragma once
// An animation of an interface element: works on the element's graphic and rectangle, found on its
// own object on first use when not set.
#include "platform/core/Handle.h"
#include "ui/BaseAnimation.hpp"

namespace plat {
class Graphic;
class RectTransform;
}  // namespace plat

class UIAnimation : public BaseAnimation {
 public:
  plat::Ref<plat::Graphic> _graphic;
  plat::Ref<plat::RectTransform> _rectTransform;

  plat::Graphic* GetGraphic();
  plat::RectTransform* GetRectTransform();

  bool UsesRealTime() const override { return true; }
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  UIAnimation() = default;
};
