#pragma once
// An orthographic 2D camera. It looks down at its object's world position and z rotation, showing
// orthographicSize world units above and below its centre, inside its viewport rectangle.
// Coordinates: screen = drawable pixels, origin bottom-left, y up; viewport = 0..1 across the
// camera's rectangle; world = scene units. z carries through (screen/viewport z is the distance in
// front of the camera). While the screen has no size (minimised) every conversion returns its input.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace plat {

struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;  // fractions of the drawable
  constexpr bool operator==(const ViewportRect&) const = default;
};

class Camera : public Component {
 public:
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  // Cameras draw in ascending depth; later ones draw over earlier ones.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  // Bit n set: objects on layer n are drawn.
  std::uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask_ >> layer) & 1u) != 0; }
  ViewportRect rect() const { return rect_; }
  void SetRect(ViewportRect r) { rect_ = r; }
  bool isMain() const { return isMain_; }
  void SetMain(bool on) { isMain_ = on; }
  // False for overlay cameras (the interface camera): they draw over what is there.
  bool clearsBackground() const { return clear_; }
  void SetClearsBackground(bool on) { clear_ = on; }

  // Width over height of the camera's pixel rectangle (0 while the screen has no size).
  float aspect() const;
  float orthographicWidth() const { return orthographicSize_ * aspect(); }  // half the visible width

  Vec3 WorldToViewport(Vec3 world) const;
  Vec3 ViewportToWorld(Vec3 viewport) const;
  Vec3 ScreenToViewport(Vec3 screen) const;
  Vec3 ViewportToScreen(Vec3 viewport) const;
  Vec3 ScreenToWorld(Vec3 screen) const;
  Vec3 WorldToScreen(Vec3 world) const;

  // The first active, enabled camera with isMain set (search order: persistent objects first, then
  // the scenes in load order, each by creation), or none. Both read a list of the cameras kept as
  // they are made, never the other components.
  static Camera* Main();
  // The first active, enabled camera whose object has this name (same order), or none.
  static Camera* FindByName(std::string_view objectName);
  // Active, enabled cameras in drawing order: by depth, ties in creation order.
  static std::vector<Camera*> AllByDepth();

  // Registers with the renderer; a subclass that overrides it must call this one.
  void OnConstructed() override;

 private:
  struct View;
  bool MakeView(View& v) const;

  float orthographicSize_ = 5;
  Color background_{0, 0, 0, 1};
  float depth_ = 0;
  std::uint32_t cullingMask_ = 0xFFFFFFFFu;
  ViewportRect rect_;
  bool isMain_ = false;
  bool clear_ = true;
};

}  // namespace plat
