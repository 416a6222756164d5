/*
 * Finds the camera a canvas renders through, derives its scale from that camera's viewport, and
 * fits the root's object to the view. The viewport in pixels against the reference resolution
 * gives the scale, the scale gives the size in units, and placement turns that size into a world
 * scale. Nested canvases pass camera and scale queries to the outermost canvas and are not placed.
 * Setters leave the transform alone; a changed setting reaches it at the next placement.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

namespace plat {
namespace {

// The tolerance is absolute up to magnitude 1 and relative above it: near 1000, values 0.01 apart
// still count as equal.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)}); }

}  // namespace

void Canvas::OnConstructed() {
  RectTransform::Ensure(object());
  // The interface passes walk awake canvases only, not every component of the engine.
  if (Engine::HasCurrent()) Engine::Current().ListWhileAwake(*this, Engine::AwakeKind::Canvas);
}

void Canvas::OnCreate() { PlaceAtCamera(); }

void Canvas::OnEnable() { PlaceAtCamera(); }

void Canvas::SetCamera(Camera* camera) { explicitCamera_ = Ref<Camera>(camera); }

Camera* Canvas::camera() const {
  const Canvas& root = rootCanvas();
  if (&root != this) return root.camera();
  if (Camera* c = explicitCamera_.get(); c && c->isActiveAndEnabled()) return c;
  // The cached camera is checked against the name again, so renaming either side or disabling the
  // camera leads to a new search.
  if (Camera* c = foundCamera_.get(); c && c->isActiveAndEnabled() && c->object().name() == cameraName_) return c;
  Camera* c = Engine::HasCurrent() ? Camera::FindByName(cameraName_) : nullptr;
  foundCamera_ = Ref<Camera>(c);
  return c;
}

void Canvas::SetSortingLayer(std::string_view name) {
  sortingLayer_ = std::string(name);
  layerRank_ = SortingLayers::Resolve(name, "Canvas on " + object().name());
}

void Canvas::SetReferenceResolution(Vec2 r) {
  // Both sides must stay positive because scaleFactor divides by them; a rejected value leaves the
  // previous one in place.
  if (r.x > 0 && r.y > 0 && std::isfinite(r.x) && std::isfinite(r.y)) reference_ = r;
}

void Canvas::SetMatchWidthOrHeight(float m) {
  if (std::isfinite(m)) match_ = std::clamp(m, 0.0f, 1.0f);
}

void Canvas::SetReferencePixelsPerUnit(float ppu) {
  if (ppu > 0 && std::isfinite(ppu)) referencePixelsPerUnit_ = ppu;
}

bool Canvas::isRootCanvas() const {
  const Object* p = object().parent();
  return !p || !p->GetComponentInParent<Canvas>();
}

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The walk goes on to the top of the hierarchy, so the last canvas found, the outermost, wins.
  for (const Object* o = object().parent(); o; o = o->parent())
    if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
  return *root;
}

RectF Canvas::PixelRect() const {
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  if (const Camera* cam = camera()) {
    const ViewportRect v = cam->rect();
    return {v.x * w, v.y * h, v.width * w, v.height * h};
  }
  return {0, 0, w, h};
}

float Canvas::scaleFactor() const {
  const Canvas& root = rootCanvas();
  if (&root != this) return root.scaleFactor();
  const RectF px = PixelRect();
  // The negated comparisons also catch NaN, which `<= 0` would let through to the logarithms.
  if (!(px.width > 0) || !(px.height > 0)) return 1;
  // With a 1080 x 1920 reference and a 2160 x 1920 viewport the ratios are 2 and 1: Expand gives
  // 1, a match of 0.5 gives about 1.41.
  const float byWidth = px.width / reference_.x, byHeight = px.height / reference_.y;
  // Blend in log space, so matching halfway between a wide and a tall screen is symmetric.
  const float s = screenMatch_ == ScreenMatch::Expand
                      ? std::min(byWidth, byHeight)
                      : std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), match_));
  return (s > 0 && std::isfinite(s)) ? s : 1.0f;
}

Vec2 Canvas::SizeInUnits() const {
  if (!isRootCanvas()) {
    const RectTransform* r = RectTransform::Of(object());
    return r ? r->rect().size() : Vec2{};
  }
  const RectF px = PixelRect();
  if (!(px.width > 0) || !(px.height > 0)) return reference_;
  const float s = scaleFactor();
  return {px.width / s, px.height / s};
}

void Canvas::PlaceAtCamera() {
  if (!isRootCanvas()) return;
  const Camera* cam = camera();
  const Vec2 size = SizeInUnits();
  Vec2 position;
  float rotation = 0;
  float worldPerUnit = 1;
  if (cam && cam->orthographicSize() > 0 && size.y > 0) {
    position = cam->transform().position().xy();
    rotation = cam->transform().worldRotationZ();
    // The orthographic size is half the view's height: size 5 over 1920 units gives 10 / 1920
    // world units each.
    worldPerUnit = 2 * cam->orthographicSize() / size.y;
  } else {
    // Without a camera, world units are screen pixels.
    position = PixelRect().center();
    worldPerUnit = scaleFactor();
  }
  Transform& t = transform();
  const Vec3 p = t.position();
  if (!Near(p.x, position.x) || !Near(p.y, position.y)) t.SetPosition({position.x, position.y, p.z});
  if (!Near(t.worldRotationZ(), rotation)) t.SetWorldRotationZ(rotation);
  const Vec3 parentScale = object().parent() ? object().parent()->transform().lossyScale() : Vec3{1, 1, 1};
  const Vec3 ls = t.localScale();
  Vec3 want = ls;
  // Dividing by the parent's world scale cancels it; an axis the parent scales to zero keeps its
  // local scale.
  if (parentScale.x != 0) want.x = worldPerUnit / parentScale.x;
  if (parentScale.y != 0) want.y = worldPerUnit / parentScale.y;
  if (!Near(ls.x, want.x) || !Near(ls.y, want.y)) t.SetLocalScale(want);
}

}  // namespace plat
