#pragma once
// The rectangle every interface object carries. Its size and place follow the parent's rectangle:
//   size = parent size * (anchorMax - anchorMin) + sizeDelta
//   local position = anchor reference point + anchoredPosition, where the reference point is the
//   parent-rectangle point at lerp(anchorMin, anchorMax, pivot).
// The object's transform stays the one truth for where it is (tweens and game code may move it
// directly); the rectangle remembers the reference point it last applied and moves the object by
// the difference when the parent's rectangle changes, so the anchored position is kept. After a
// re-parenting it adopts the new reference point instead, so the object keeps its place.
// The rectangle of a root canvas is sized by its canvas and centred on its pivot.
#include <array>
#include <optional>

#include "platform/core/Math.h"
#include "platform/render/HasRect.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiTypes.h"

namespace plat {

class Camera;
class Canvas;
class Object;

class RectTransform : public Component, public HasRect {
 public:
  // The object's rectangle, added when it has none.
  static RectTransform& Ensure(Object& o);
  static RectTransform* Of(const Object& o);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
  void SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
  // Keeps the anchored position.
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 p);  // keeps the anchored position
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s);
  // Makes the rectangle this big under the current anchors.
  void SetSizeWithCurrentAnchors(Vec2 size);

  // The rectangle in the object's own units, the pivot at (0, 0).
  RectF rect() const;
  // Bottom-left, top-left, top-right, bottom-right, in world units.
  std::array<Vec3, 4> WorldCorners() const;
  // A screen point (pixels) as a point in this rectangle's own units, seen through `camera` (none:
  // screen pixels are world units). Nothing while the rectangle is scaled to nothing.
  std::optional<Vec2> ScreenToLocalInRect(Vec2 screenPx, const Camera* camera) const;
  // Where a world position seen by `worldCamera` (none: the main camera) lies in this rectangle.
  std::optional<Vec2> WorldToLocalInRect(Vec3 world, const Camera* worldCamera, const Camera* canvasCamera) const;
  // True when the screen point falls inside the rectangle.
  bool ContainsScreenPoint(Vec2 screenPx, const Camera* camera) const;

  // HasRect: the anchored position and sizeDelta (the size itself when the anchors meet in a point).
  Vec2 GetAnchoredPosition() const override { return anchoredPosition(); }
  void SetAnchoredPosition(Vec2 p) override;
  Vec2 GetSize() const override { return sizeDelta_; }
  void SetSize(Vec2 s) override { SetSizeDelta(s); }

  void OnConstructed() override;

 private:
  friend class Ui;
  friend class LayoutGroup;
  friend class Canvas;

  // The root canvas on this object, if it is one (its rectangle is the canvas's).
  const Canvas* DrivingCanvas() const;
  RectF ParentRect() const;
  Vec2 LiveReference() const;
  bool NeedsAdopt() const;
  // Follows the parent's rectangle: moves by the change of the reference point, or adopts it.
  void FollowParent();
  // FollowParent over every rectangle below this one.
  void FollowParentBelow();
  void MoveLocal(Vec2 local);
  // Layouts: anchors at the parent's top-left corner, this size, the top-left corner `offset` right
  // of and below that corner.
  void PlaceFromTopLeft(Vec2 offset, Vec2 size);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 reference_;  // the anchor reference point last applied, in the parent's units
  Ref<Object> referenceParent_;
  bool referenceValid_ = false;
};

}  // namespace plat
