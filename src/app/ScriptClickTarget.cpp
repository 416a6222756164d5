#include "app/ScriptClickTarget.hpp"

#include <string>
#include <vector>

#include "frame/Trace.hpp"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "ui/Overlay.hpp"

namespace {

bool IsAtOrBelow(const plat::Object& o, const plat::Object& ancestor) {
  for (const plat::Object* a = &o; a; a = a->parent())
    if (a == &ancestor) return true;
  return false;
}

plat::Graphic* Topmost(const std::vector<plat::Graphic*>& drawn, std::string_view name, bool hitTargetsOnly) {
  for (auto g = drawn.rbegin(); g != drawn.rend(); ++g)
    if ((*g)->object().name() == name && (!hitTargetsOnly || (*g)->hitTestTarget())) return *g;
  return nullptr;
}

// "ScriptClick" for a click at `point`, made for `element` when it names one.
void TraceClick(plat::Ui& ui, const plat::Graphic* element, plat::Vec2 point) {
  nlohmann::json line = {{"at", {point.x, point.y}}};
  if (element) line["name"] = element->object().name();
  plat::Graphic* hit = ui.Raycast(point);
  line["hit"] = hit ? nlohmann::json(hit->object().name()) : nlohmann::json();
  if (hit && element && !IsAtOrBelow(hit->object(), element->object()) &&
      !IsAtOrBelow(element->object(), hit->object()))
    line["covered"] = true;
  if (const Overlay* overlay = hit ? hit->object().GetComponentInParent<Overlay>() : nullptr)
    line["overlay"] = overlay->Kind();
  Trace::Write("ScriptClick", std::move(line));
}

}  // namespace

plat::ClickTarget FindScriptClickTarget(plat::Ui& ui, const plat::ScriptEvent& click) {
  if (click.verb != plat::ScriptEvent::Verb::Click) {
    TraceClick(ui, nullptr, click.position);
    return {click.position, {}};
  }
  const std::vector<plat::Graphic*> drawn = ui.GraphicsInDrawOrder();
  const plat::Graphic* element = Topmost(drawn, click.name, true);
  if (!element) element = Topmost(drawn, click.name, false);
  const plat::Canvas* canvas = element ? element->canvas() : nullptr;
  const plat::Camera* camera = canvas ? canvas->camera() : nullptr;
  if (!camera) return {std::nullopt, "no interface element of that name is drawn"};

  // A point of the element's own rectangle on the screen.
  const auto onScreen = [&](plat::Vec2 local) {
    const plat::Vec2 world = element->transform().TransformPoint(local);
    return camera->WorldToScreen({world.x, world.y, 0}).xy();
  };
  const plat::RectTransform* r = element->rectTransform();
  const plat::Vec2 point = onScreen(r ? r->rect().center() : plat::Vec2{});
  if (r) {
    // Shrunk away (a screen scaled to nothing while hidden): there is nothing to see or press.
    const plat::RectF rect = r->rect();
    const plat::Vec2 corner = onScreen(rect.min());
    if ((onScreen({rect.x + rect.width, rect.y}) - corner).Length() < 1 ||
        (onScreen({rect.x, rect.y + rect.height}) - corner).Length() < 1)
      return {std::nullopt, "it has no size on the screen"};
  }
  if (!canvas->rootCanvas().PixelRect().Contains(point))
    return {std::nullopt, "it is drawn off the screen, at " + std::to_string(point.x) + " " + std::to_string(point.y)};
  TraceClick(ui, element, point);
  return {point, {}};
}
