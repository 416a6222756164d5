/*
 * Computes interface rectangles from the parent chain and keeps each object's transform in step
 * with them. Sizes are worked out afresh on each call, climbing through parents until a root
 * canvas or a parent without a rectangle. Positions are stored in the transform, next to the
 * reference point they were last based on. Setters that change anchors or pivot save the anchored
 * position, invalidate that reference, adopt the new one, move the object and then update the
 * rectangles below.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"

namespace plat {
namespace {

constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

RectTransform& RectTransform::Ensure(Object& o) {
  if (RectTransform* r = Of(o)) return *r;
  return o.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const Object& o) { return o.GetComponent<RectTransform>(); }

void RectTransform::OnConstructed() { FollowParent(); }

const Canvas* RectTransform::DrivingCanvas() const {
  const Canvas* c = object().GetComponent<Canvas>();
  // A canvas nested in another returns null here, so its rectangle follows anchors and parent like
  // any other.
  return (c && c->isRootCanvas()) ? c : nullptr;
}

RectF RectTransform::ParentRect() const {
  const Object* p = object().parent();
  const RectTransform* r = p ? Of(*p) : nullptr;
  // With no parent rectangle the empty one makes the reference point the origin and the size just
  // `sizeDelta_`.
  return r ? r->rect() : RectF{};
}

RectF RectTransform::rect() const {
  if (const Canvas* c = DrivingCanvas()) {
    const Vec2 size = c->SizeInUnits();
    return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  }
  const RectF parent = ParentRect();
  // A parent 800 wide with anchors 0 to 1 and a delta of -20 gives 780; when the anchors meet, the
  // parent's part is 0 and the delta is the size.
  const Vec2 size = Mul(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::LiveReference() const {
  const RectF parent = ParentRect();
  // For a parent spanning -400 to 400, anchors 0 to 1 and a pivot of 0.5 give x = 0, while both
  // anchors at 0 give -400.
  return parent.min() + Mul(parent.size(), anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_));
}

bool RectTransform::NeedsAdopt() const {
  // The parent is compared too, because a reference point taken under another parent is in that
  // parent's units.
  return !referenceValid_ || !(referenceParent_ == Ref<Object>(object().parent()));
}

void RectTransform::MoveLocal(Vec2 local) {
  Vec3 p = transform().localPosition();
  // Leaves the transform unwritten when nothing moves; z is kept in either case.
  if (p.x == local.x && p.y == local.y) return;
  p.x = local.x;
  p.y = local.y;
  transform().SetLocalPosition(p);
}

void RectTransform::FollowParent() {
  if (DrivingCanvas()) return;  // its canvas places it
  const Vec2 ref = LiveReference();
  // Adopting only records the reference and does not move the object, so callers that want a given
  // anchored position must call MoveLocal afterwards.
  if (NeedsAdopt()) {
    reference_ = ref;
    referenceParent_ = Ref<Object>(object().parent());
    referenceValid_ = true;
    return;
  }
  if (ref == reference_) return;
  // Moves by the difference, not to a computed place, so an offset set directly on the transform
  // survives: a reference going from 100 to 130 turns x = 110 into 140.
  MoveLocal(transform().localPosition().xy() + (ref - reference_));
  reference_ = ref;
}

void RectTransform::FollowParentBelow() {
  for (const auto& child : object().children()) {
    if (child->IsPendingDestroy()) continue;
    if (RectTransform* r = Of(*child)) {
      r->FollowParent();
      r->FollowParentBelow();
    }
  }
}

Vec2 RectTransform::anchoredPosition() const {
  // After a re-parenting the stored reference is stale, so the live one is used without adopting
  // it in this const method.
  const Vec2 ref = NeedsAdopt() ? LiveReference() : reference_;
  return transform().localPosition().xy() - ref;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  if (DrivingCanvas()) return;
  FollowParent();
  MoveLocal(reference_ + p);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  // Must be read before the anchors change: with an invalid reference, anchoredPosition() would
  // already use the new anchors.
  const Vec2 kept = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  // Forces FollowParent to adopt the new reference, not shift by the difference; the MoveLocal
  // after it then restores the kept position.
  referenceValid_ = false;
  FollowParent();
  if (!DrivingCanvas()) MoveLocal(reference_ + kept);
  FollowParentBelow();
}

void RectTransform::SetPivot(Vec2 p) {
  if (p == pivot_) return;
  const Vec2 kept = anchoredPosition();
  pivot_ = p;
  referenceValid_ = false;
  FollowParent();
  if (!DrivingCanvas()) MoveLocal(reference_ + kept);
  FollowParentBelow();
}

void RectTransform::SetSizeDelta(Vec2 s) {
  if (s == sizeDelta_) return;
  sizeDelta_ = s;
  // The object's own reference point does not depend on its size, so only the rectangles below
  // need to follow.
  FollowParentBelow();
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size) {
  const RectF parent = ParentRect();
  SetSizeDelta(size - Mul(parent.size(), anchorMax_ - anchorMin_));
}

void RectTransform::PlaceFromTopLeft(Vec2 offset, Vec2 size) {
  const Vec2 corner{0, 1};
  if (anchorMin_ != corner || anchorMax_ != corner) {
    anchorMin_ = anchorMax_ = corner;
    referenceValid_ = false;
  }
  sizeDelta_ = size;
  FollowParent();
  // Turns a top-left offset into a pivot position, with y up: offset (10, 20), size (100, 40) and
  // a centred pivot give (60, -40).
  const Vec2 anchored{offset.x + size.x * pivot_.x, -(offset.y + size.y * (1.0f - pivot_.y))};
  MoveLocal(reference_ + anchored);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const RectF r = rect();
  const Affine2 m = transform().LocalToWorld();
  const float z = transform().position().z;
  auto at = [&](float x, float y) {
    const Vec2 w = m.Apply({x, y});
    return Vec3{w.x, w.y, z};
  };
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

std::optional<Vec2> RectTransform::ScreenToLocalInRect(Vec2 screenPx, const Camera* camera) const {
  const Vec2 world = camera ? camera->ScreenToWorld({screenPx.x, screenPx.y, 0}).xy() : screenPx;
  const Affine2 m = transform().LocalToWorld();
  const float det = m.Determinant();
  // A scale of zero on an axis has no inverse, and a non-finite matrix would yield a meaningless
  // point.
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  return m.Inverse().Apply(world);
}

std::optional<Vec2> RectTransform::WorldToLocalInRect(Vec3 world, const Camera* worldCamera,
                                                      const Camera* canvasCamera) const {
  if (!worldCamera) worldCamera = Camera::Main();
  // Goes through the screen because the position and this rectangle may be seen by different
  // cameras; with no camera at all, world units are taken as pixels.
  const Vec3 screen = worldCamera ? worldCamera->WorldToScreen(world) : world;
  return ScreenToLocalInRect(screen.xy(), canvasCamera);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPx, const Camera* camera) const {
  const auto local = ScreenToLocalInRect(screenPx, camera);
  return local && rect().Contains(*local);
}

}  // namespace plat
