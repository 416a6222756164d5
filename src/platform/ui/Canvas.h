#pragma once
// The root of a piece of interface. A root canvas (no canvas above it) covers its render camera's
// view: the engine places its object at the camera, turned like it, and scales it so the canvas
// rectangle fills the view. Canvas units scale with the screen from a 1080 x 1920 reference,
// matching height by default (expanding on request), so layouts authored in reference pixels keep
// their proportions on any window. Canvases draw after the world (their camera, normally "CameraUI",
// has a higher depth), by (sorting layer, order); a nested canvas draws inside its parent's unless it
// overrides sorting.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiTypes.h"

namespace plat {

class Camera;

class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceResolution{1080, 1920};
  static constexpr float kReferencePixelsPerUnit = 100;

  // The render camera: one set directly while it lives, otherwise the first active camera whose
  // object has this name. A nested canvas uses its root canvas's camera.
  const std::string& cameraName() const { return cameraName_; }
  void SetCameraName(std::string name) { cameraName_ = std::move(name); }
  void SetCamera(Camera* camera);
  Camera* camera() const;

  // An unknown layer name is kept but sorts as Default (with a warning).
  const std::string& sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(std::string_view name);
  int sortingLayerRank() const { return layerRank_; }
  std::int32_t sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(std::int32_t order) { sortingOrder_ = order; }
  // Nested canvases only: sort by this canvas's own layer and order instead of drawing in place.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }

  // The canvas scaler: reference resolution, and how the scale follows the screen. MatchWidthOrHeight
  // blends between matching width (0) and height (1); Expand takes the smaller of the two scales, so
  // the whole reference area is always on the screen and the canvas grows along the other side.
  enum class ScreenMatch { MatchWidthOrHeight, Expand };
  Vec2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 r);
  ScreenMatch screenMatch() const { return screenMatch_; }
  void SetScreenMatch(ScreenMatch m) { screenMatch_ = m; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  // Sprite pixels per canvas unit at the reference: Image::SetNativeSize uses it.
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float ppu);

  bool isRootCanvas() const;
  const Canvas& rootCanvas() const;
  // The screen area the root canvas covers (its camera's viewport, or the whole screen), in pixels.
  RectF PixelRect() const;
  // Screen pixels per canvas unit (the root's, for nested canvases). 1 while the screen has no size.
  float scaleFactor() const;
  // The canvas size in canvas units (the reference size while the screen has no size). Nested
  // canvases answer their own rectangle's size.
  Vec2 SizeInUnits() const;

  void OnConstructed() override;
  void OnCreate() override;
  void OnEnable() override;

 private:
  friend class Ui;
  // Root canvases: puts the object at the camera (or the screen centre without one) at the scale
  // that makes one canvas unit scaleFactor() pixels. Writes only what changed.
  void PlaceAtCamera();

  std::string cameraName_ = "CameraUI";
  Ref<Camera> explicitCamera_;
  mutable Ref<Camera> foundCamera_;
  std::string sortingLayer_ = "Default";
  int layerRank_ = SortingLayers::kDefaultRank;
  std::int32_t sortingOrder_ = 0;
  bool overrideSorting_ = false;
  Vec2 reference_ = kReferenceResolution;
  ScreenMatch screenMatch_ = ScreenMatch::MatchWidthOrHeight;
  float match_ = 1;
  float referencePixelsPerUnit_ = kReferencePixelsPerUnit;
};

}  // namespace plat
