/*
 * Turns a script's click into a screen point, or into a reason why there is none. A named click is
 * looked up among the drawn graphics and measured by ScreenPlace, while a click at a position is
 * used as given. Both successful paths pass through TraceClick, which raycasts the same point that
 * is returned; a failed lookup returns early and writes no trace line.
 */
#include "app/ScriptClickTarget.hpp"

#include <string>
#include <vector>

#include "frame/Trace.hpp"
#include "platform/render/Screen.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Ui.h"
#include "ui/Overlay.hpp"
#include "ui/ScreenPlace.hpp"

namespace {

plat::Graphic* Topmost(const std::vector<plat::Graphic*>& drawn, std::string_view name, bool hitTargetsOnly) {
  // Draw order puts the last drawn graphic on top, so the walk runs from the back.
  for (auto g = drawn.rbegin(); g != drawn.rend(); ++g)
    if ((*g)->object().name() == name && (!hitTargetsOnly || (*g)->hitTestTarget())) return *g;
  return nullptr;
}

// "ScriptClick" for a click at `point` (the engine's pixels, from the bottom left), made for `element`
// when it names one. The trace gives the point as the scripts and a screenshot do: from the top left.
void TraceClick(plat::Ui& ui, const plat::Graphic* element, plat::Vec2 point) {
  nlohmann::json line = {{"at", {point.x, static_cast<float>(plat::Screen::Height()) - point.y}}};
  if (element) line["name"] = element->object().name();
  plat::Graphic* hit = ui.Raycast(point);
  line["hit"] = hit ? nlohmann::json(hit->object().name()) : nlohmann::json();
  // Kinship counts in both directions: hitting a label inside the button, or a parent that holds
  // it, is not a cover.
  if (hit && element && !hit->object().IsAtOrBelow(element->object()) && !element->object().IsAtOrBelow(hit->object()))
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
  // A plain graphic counts only when no hit target has the name, even if it is drawn higher.
  if (!element) element = Topmost(drawn, click.name, false);
  if (!element) return {std::nullopt, "no interface element of that name is drawn"};
  const ScreenPlace place = ScreenPlace::Of(element->object(), *element);
  if (!place.centre) return {std::nullopt, place.why};
  const plat::Vec2 point = *place.centre;
  TraceClick(ui, element, point);
  return {point, {}};
}
