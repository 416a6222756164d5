#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/PerEngine.h"
#include "platform/scene/Scene.h"

namespace plat {

// Everything one conversion needs, read once.
struct Camera::View {
  float left = 0, bottom = 0, width = 0, height = 0;  // pixel rectangle
  float halfWidth = 0, halfHeight = 0;                // world units
  Vec3 position;
  float cs = 1, sn = 0;  // camera rotation
};

bool Camera::MakeView(View& v) const {
  const float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
  v.left = rect_.x * sw;
  v.bottom = rect_.y * sh;
  v.width = rect_.width * sw;
  v.height = rect_.height * sh;
  // A minimised window, an empty viewport or a zero-size camera has no sensible mapping.
  if (!(v.width > 0) || !(v.height > 0) || !(orthographicSize_ != 0) || !std::isfinite(orthographicSize_)) return false;
  v.halfHeight = orthographicSize_;
  // Width follows the pixel shape, so units stay square: size 5 on 1600 by 900 pixels gives a half
  // width of about 8.9.
  v.halfWidth = orthographicSize_ * v.width / v.height;
  v.position = transform().position();
  const float r = transform().worldRotationZ() * 3.14159265358979323846f / 180.0f;
  v.cs = std::cos(r);
  v.sn = std::sin(r);
  return true;
}

float Camera::aspect() const {
  const float w = rect_.width * static_cast<float>(Screen::Width());
  const float h = rect_.height * static_cast<float>(Screen::Height());
  return (w > 0 && h > 0) ? w / h : 0.0f;
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
  View v;
  if (!MakeView(v)) return world;
  const float dx = world.x - v.position.x, dy = world.y - v.position.y;
  const float lx = v.cs * dx + v.sn * dy, ly = -v.sn * dx + v.cs * dy;  // into the camera's frame
  // With size 5, a point 5 units above the centre of an unrotated camera gives 5 / 10 + 0.5 = 1,
  // the top edge.
  return {lx / (2 * v.halfWidth) + 0.5f, ly / (2 * v.halfHeight) + 0.5f, world.z - v.position.z};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
  View v;
  if (!MakeView(v)) return viewport;
  const float lx = (viewport.x - 0.5f) * 2 * v.halfWidth, ly = (viewport.y - 0.5f) * 2 * v.halfHeight;
  // Rotates the other way from WorldToViewport and adds the camera's z back, so the two undo each
  // other.
  return {v.position.x + v.cs * lx - v.sn * ly, v.position.y + v.sn * lx + v.cs * ly, v.position.z + viewport.z};
}

Vec3 Camera::ScreenToViewport(Vec3 screen) const {
  View v;
  if (!MakeView(v)) return screen;
  // With a rectangle of x 0.5 and width 0.5 on a screen 800 pixels wide, left and width are both
  // 400, so screen x 600 becomes 0.5.
  return {(screen.x - v.left) / v.width, (screen.y - v.bottom) / v.height, screen.z};
}

Vec3 Camera::ViewportToScreen(Vec3 viewport) const {
  View v;
  if (!MakeView(v)) return viewport;
  return {v.left + viewport.x * v.width, v.bottom + viewport.y * v.height, viewport.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
  View v;
  if (!MakeView(v)) return screen;
  return ViewportToWorld(ScreenToViewport(screen));
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  View v;
  if (!MakeView(v)) return world;
  return ViewportToScreen(WorldToViewport(world));
}

namespace {

// Every camera of the engine in creation order, so finding one never walks the other components.
PerEngine<std::vector<Ref<Camera>>> g_cameras;

// The first camera that passes, in the engine's order of live components: the persistent set
// first, then the open scenes in load order (their handles grow with it), each by creation.
template <class Pass>
Camera* FirstLive(Pass pass) {
  std::vector<Ref<Camera>>& cameras = g_cameras.Get();
  std::erase_if(cameras, [](const Ref<Camera>& r) { return r.PeekUntilReleased() == nullptr; });
  Camera* best = nullptr;
  int bestScene = 0;
  for (const Ref<Camera>& ref : cameras) {
    Camera* c = ref.get();
    if (!c || !c->object().activeInHierarchy() || !c->enabled() || !pass(*c)) continue;
    const Scene* scene = c->object().scene();
    const int rank = scene && !scene->persistent() ? scene->handle() : 0;
    if (!best || rank < bestScene) {
      best = c;
      bestScene = rank;
    }
  }
  return best;
}

}  // namespace

Camera* Camera::Main() {
  return FirstLive([](const Camera& c) { return c.isMain(); });
}

Camera* Camera::FindByName(std::string_view objectName) {
  return FirstLive([&](const Camera& c) { return c.object().name() == objectName; });
}

std::vector<Camera*> Camera::AllByDepth() { return Renderer::CamerasByDepth(); }

void Camera::OnConstructed() {
  g_cameras->emplace_back(this);
  Renderer::Track(*this);
}

}  // namespace plat
