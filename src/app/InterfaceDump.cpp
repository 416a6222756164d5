/*
 * Builds the "interface" section of the dump from the live scene. One provider is registered at
 * install; when it runs it walks the graphics in draw order, once for the root canvases and once
 * for the elements, and adds the active room. Points go from a graphic's own space to world space
 * and then through a camera to pixels with y up. The flip to y from the top happens only when a
 * box is written as JSON.
 */
#include "app/InterfaceDump.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "frame/Dump.hpp"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "world/LevelManager.hpp"
#include "world/LevelSegment.hpp"

namespace {

// Anything fainter than this is not counted as seen.
constexpr float kMinAlpha = 0.02f;

// A box in screen pixels, y up as the engine measures; written with y from the top.
struct ScreenBox {
  // Starts inside out, so the first Add sets all four edges. A box that got no point keeps a
  // negative extent and fails HasArea.
  float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();

  void Add(plat::Vec3 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  bool HasArea() const { return maxX - minX >= 0.5f && maxY - minY >= 0.5f; }
  // The flip swaps the roles of minY and maxY: on a screen 900 high, a box from y 100 to 300 is
  // written as top 600, bottom 800.
  nlohmann::json Json(float screenHeight) const {
    return {{"left", minX}, {"top", screenHeight - maxY}, {"right", maxX}, {"bottom", screenHeight - minY}};
  }
};

// The object's names from its root canvas down, "TopBar/Strip/Gems/Amount".
std::string PathOf(const plat::Object& o, const plat::Object& root) {
  std::string path = o.name();
  // The loop prepends each parent, the root's name last, and then stops. It also ends at an object
  // without a parent; when o is the root itself, the path is just its name.
  for (const plat::Object* p = &o; p != &root && (p = p->parent());) path = p->name() + "/" + path;
  return path;
}

nlohmann::json Elements(plat::Ui& ui, float screenHeight) {
  nlohmann::json elements = nlohmann::json::array();
  std::vector<plat::UiQuad> quads;
  for (plat::Graphic* g : ui.GraphicsInDrawOrder()) {
    const plat::Canvas* canvas = g->canvas();
    if (!canvas) continue;
    const plat::Canvas& root = canvas->rootCanvas();
    const plat::Camera* camera = root.camera();
    if (!camera) continue;
    // The vector is shared by all graphics to reuse its storage; quads left from the previous one
    // would widen this box.
    quads.clear();
    g->BuildQuads(quads, root.scaleFactor());
    const plat::Affine2 toWorld = g->transform().LocalToWorld();
    ScreenBox box;
    float alpha = 0;
    for (const plat::UiQuad& q : quads) {
      // Faint quads are dropped one by one, so they widen neither the box nor the reported alpha.
      if (q.color.a < kMinAlpha) continue;
      alpha = std::max(alpha, q.color.a);
      // All four corners are needed because the transform may rotate: a square turned by 45
      // degrees would have zero width if measured by its min and max corners alone.
      for (plat::Vec2 corner : {q.rect.min(), q.rect.max(), plat::Vec2{q.rect.x, q.rect.y + q.rect.height},
                                plat::Vec2{q.rect.x + q.rect.width, q.rect.y}}) {
        const plat::Vec2 world = toWorld.Apply(corner);
        box.Add(camera->WorldToScreen({world.x, world.y, 0}));
      }
    }
    // Also drops graphics whose quads were all too faint, or that built none.
    if (!box.HasArea()) continue;
    const auto* text = dynamic_cast<const plat::Text*>(g);
    nlohmann::json e = {{"name", g->object().name()},      {"path", PathOf(g->object(), root.object())},
                        {"kind", text ? "text" : "image"}, {"canvas", root.object().name()},
                        {"rect", box.Json(screenHeight)},  {"alpha", alpha}};
    if (text) {
      e["text"] = text->text();
      e["fontSize"] = text->resolvedFontSize();
    }
    elements.push_back(std::move(e));
  }
  return elements;
}

// Lists each root once, in the order its first graphic is drawn. No alpha or camera test applies
// here, so a canvas can appear without any element.
nlohmann::json Canvases(plat::Ui& ui) {
  nlohmann::json canvases = nlohmann::json::array();
  std::vector<const plat::Canvas*> seen;
  for (plat::Graphic* g : ui.GraphicsInDrawOrder()) {
    const plat::Canvas* canvas = g->canvas();
    if (!canvas) continue;
    const plat::Canvas& root = canvas->rootCanvas();
    if (std::find(seen.begin(), seen.end(), &root) != seen.end()) continue;
    seen.push_back(&root);
    const plat::Vec2 size = root.SizeInUnits();
    canvases.push_back({{"name", root.object().name()},
                        {"sortingOrder", root.sortingOrder()},
                        {"scale", root.scaleFactor()},
                        {"size", {size.x, size.y}}});
  }
  return canvases;
}

nlohmann::json Room(float screenHeight) {
  const LevelManager* level = plat::FindFirst<LevelManager>();
  const LevelSegment* room = level ? level->GetActiveLevelSegment() : nullptr;
  const plat::Camera* camera = plat::Camera::Main();
  // Becomes a JSON null, so the "room" key is present either way.
  if (!room || !camera) return nullptr;
  const plat::Vec3 centre = room->transform().position() + room->bounds.center;
  const plat::Vec3 extents = room->bounds.extents;
  ScreenBox box;
  box.Add(camera->WorldToScreen(centre - extents));
  box.Add(camera->WorldToScreen(centre + extents));
  return box.Json(screenHeight);
}

void DumpInterface(nlohmann::json& out) {
  const float width = static_cast<float>(plat::Screen::Width()), height = static_cast<float>(plat::Screen::Height());
  nlohmann::json section = {{"screen", {width, height}}, {"room", Room(height)}};
  // Without a current Ui the section has only "screen" and "room".
  if (plat::Ui* ui = plat::Ui::Current()) {
    section["canvases"] = Canvases(*ui);
    section["elements"] = Elements(*ui, height);
  }
  out["interface"] = section;
}

}  // namespace

void InstallInterfaceDump() { Dump::AddProvider("interface", DumpInterface); }
