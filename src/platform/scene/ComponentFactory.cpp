/*
 * Keeps the process-wide table from record type name to factory and holds the field readers of
 * three engine types. The table is filled with the engine's types on first use, and later
 * registrations add to it or replace entries by name. A reader copies the component's current
 * settings, lets the record overwrite them and hands them back through the setters. The sprite
 * helpers at the end serve such readers.
 */
#include "platform/scene/ComponentFactory.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/physics/TriggerArea.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/EngineTypeReaders.h"
#include "platform/scene/LayerNames.h"

namespace plat {
namespace {

using FactoryMap = std::map<std::string, std::unique_ptr<ComponentFactoryBase>, std::less<>>;

// Locals start from the component's own values, so a record without a sprite, for example, sets
// the present sprite again instead of clearing it. The layer starts empty because an empty name
// means "leave the layer alone".
void ReadSpriteRenderer(SpriteRenderer& r, const FieldReader& f) {
  SpritePtr sprite = r.sprite();
  ReadSprite(f, "sprite", sprite);
  r.SetSprite(std::move(sprite));
  Color color = r.color();
  f.Read("color", color);
  r.SetColor(color);
  std::string layer;
  f.Read("sortingLayer", layer);
  if (!layer.empty()) r.SetSortingLayer(layer);
  std::int32_t order = r.sortingOrder();
  ReadSortingOrder(f, "sortingOrder", order);
  r.SetSortingOrder(order);
}

void ReadSortingGroup(SortingGroup& g, const FieldReader& f) {
  std::string layer;
  f.Read("sortingLayer", layer);
  if (!layer.empty()) g.SetSortingLayer(layer);
  std::int32_t order = g.sortingOrder();
  ReadSortingOrder(f, "sortingOrder", order);
  g.SetSortingOrder(order);
}

// The circle takes precedence even when it is malformed: the error is reported, a box beside it is
// still ignored and the shape stays as it was.
void ReadTriggerArea(TriggerArea& a, const FieldReader& f) {
  const nlohmann::json* circle = f.Raw("circle");
  const nlohmann::json* box = f.Raw("box");
  if (circle && box) f.Error("box", "an area is a circle or a box, not both; the circle is used");
  if (circle) {
    if (!circle->is_object()) {
      f.Error("circle", "expected {\"radius\": r, \"offset\": [x, y]}");
    } else {
      const FieldReader c = f.Nested(*circle, "circle");
      float radius = a.radius();
      Vec2 offset = a.offset();
      c.Read("radius", radius);
      c.Read("offset", offset);
      a.SetCircle(radius, offset);
    }
  } else if (box) {
    if (!box->is_object()) {
      f.Error("box", "expected {\"size\": [w, h], \"offset\": [x, y], \"angle\": degrees}");
    } else {
      const FieldReader b = f.Nested(*box, "box");
      Vec2 size = a.size();
      Vec2 offset = a.offset();
      float angle = a.boxAngle();
      b.Read("size", size);
      b.Read("offset", offset);
      b.Read("angle", angle);
      a.SetBox(size, offset, angle);
    }
  }
  bool isStatic = a.isStatic();
  f.Read("static", isStatic);
  a.SetStatic(isStatic);
}

void RegisterEngineTypes(FactoryMap& r) {
  r["SpriteRenderer"] = std::make_unique<ComponentFactory<SpriteRenderer>>(ReadSpriteRenderer);
  r["SortingGroup"] = std::make_unique<ComponentFactory<SortingGroup>>(ReadSortingGroup);
  r["TriggerArea"] = std::make_unique<ComponentFactory<TriggerArea>>(ReadTriggerArea);
  RegisterEngineTypeReaders([&r](std::string type, std::unique_ptr<ComponentFactoryBase> factory) {
    r[std::move(type)] = std::move(factory);
  });
}

// Factories are code, so the registry is process-wide; engine types are there from the first use.
FactoryMap& Factories() {
  // The map is filled through a local reference. Calling Register from here would enter
  // Factories() again while its static is still being initialized.
  static FactoryMap r = [] {
    FactoryMap made;
    RegisterEngineTypes(made);
    return made;
  }();
  return r;
}

}  // namespace

void ComponentFactories::Register(std::string type, std::unique_ptr<ComponentFactoryBase> factory) {
  if (!factory) return;
  // Replacing an entry destroys the former factory, so a pointer obtained earlier from Find for
  // that name must not be kept across a registration.
  Factories()[std::move(type)] = std::move(factory);
}

const ComponentFactoryBase* ComponentFactories::Find(std::string_view type) {
  FactoryMap& r = Factories();
  auto it = r.find(type);
  return it == r.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentFactories::RegisteredTypes() {
  std::vector<std::string> out;
  for (auto& [name, factory] : Factories()) out.push_back(name);
  return out;
}

// The result separates "nothing usable" from "no sprite": an absent or malformed field returns
// false with the output untouched, while null returns true with an empty name.
bool ReadSpriteName(const FieldReader& r, std::string_view field, std::string& out) {
  const nlohmann::json* v = r.Raw(field);
  if (!v) return false;
  if (v->is_null()) {
    out.clear();
    return true;
  }
  if (!v->is_object() || !v->contains("asset") || !(*v)["asset"].is_string()) {
    r.Error(field, "expected a sprite {\"asset\": name} or null");
    return false;
  }
  out = (*v)["asset"].get<std::string>();
  return true;
}

// An empty asset name clears the sprite just as null does.
void ReadSprite(const FieldReader& r, std::string_view field, SpritePtr& out) {
  std::string name;
  if (!ReadSpriteName(r, field, name)) return;
  out = name.empty() ? SpritePtr() : Sprites::Get(name);
}

}  // namespace plat
