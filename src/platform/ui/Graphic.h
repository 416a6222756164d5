#pragma once
// Base of everything an interface draws. A graphic covers its object's rectangle, is tinted by
// `color`, and with `hitTestTarget` set it catches pointers inside that rectangle (even when fully
// transparent: a blocking mask is such a graphic).
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/HasColor.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiTypes.h"

namespace plat {

class Canvas;
class RectTransform;

// One textured quad in the graphic's own units (the rectangle's space).
struct UiQuad {
  RectF rect;
  std::shared_ptr<Texture> texture;      // none: plain colour
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v down, as DrawQuad wants it
  Color color;
  SpritePtr sprite;  // recorded in the draw list when set
};

class Graphic : public Component, public HasColor {
 public:
  Color color() const { return color_; }
  Color GetColor() const override { return color_; }
  void SetColor(Color c) override { color_ = c; }

  bool hitTestTarget() const { return hitTestTarget_; }
  void SetHitTestTarget(bool on) { hitTestTarget_ = on; }

  RectTransform* rectTransform() const;
  // The nearest canvas at or above this object, or none.
  Canvas* canvas() const;

  // The size a layout gives this graphic when it controls the size; none: keep the current size.
  virtual std::optional<Vec2> PreferredSize() const { return std::nullopt; }
  // Appends what to draw. pixelsPerUnit: screen pixels per canvas unit (for crisp text).
  virtual void BuildQuads(std::vector<UiQuad>& out, float pixelsPerUnit);

  void OnConstructed() override;

 private:
  Color color_{1, 1, 1, 1};
  bool hitTestTarget_ = true;
  Ref<RectTransform> rect_;
};

}  // namespace plat
