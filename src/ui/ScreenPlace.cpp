/*
 * Projects an element's rectangle to the screen and gives either its centre or the reason there is
 * none. The checks run in a fixed order, camera, size, then position, and the first that fails
 * supplies the reason.
 */
#include "ui/ScreenPlace.hpp"

#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

ScreenPlace ScreenPlace::Of(const plat::Object& element, const plat::Graphic& graphic) {
  const plat::Canvas* canvas = graphic.canvas();
  const plat::Camera* camera = canvas ? canvas->camera() : nullptr;
  if (!camera) return {std::nullopt, "no interface element of that name is drawn"};
  const auto onScreen = [&](plat::Vec2 local) {
    const plat::Vec2 world = element.transform().TransformPoint(local);
    return camera->WorldToScreen({world.x, world.y, 0}).xy();
  };
  const plat::RectTransform* r = plat::RectTransform::Of(element);
  const plat::Vec2 centre = onScreen(r ? r->rect().center() : plat::Vec2{});
  if (r) {
    const plat::RectF rect = r->rect();
    // Both sides are measured as projected distances from one corner, so scale and rotation are
    // included: a side that projects to 0.8 pixels fails, one of exactly 1 passes.
    const plat::Vec2 corner = onScreen(rect.min());
    if ((onScreen({rect.x + rect.width, rect.y}) - corner).Length() < 1 ||
        (onScreen({rect.x, rect.y + rect.height}) - corner).Length() < 1)
      return {std::nullopt, "it has no size on the screen"};
  }
  // The canvas cannot be null here, because the camera checked above came from it.
  if (!canvas->rootCanvas().PixelRect().Contains(centre))
    return {std::nullopt,
            "it is drawn off the screen, at " + std::to_string(centre.x) + " " + std::to_string(centre.y)};
  return {centre, {}};
}
