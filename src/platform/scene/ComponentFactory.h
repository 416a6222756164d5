#pragma once
// How object-template files (Blueprint) turn component records {type, id, fields} into components:
// one registered factory per type name, which adds the component to an object and reads its authored
// fields. No reflection: a type that nobody registered is left out of every copy (with one warning
// per type), so content can name behaviour that lands later.
//
// A factory without a reader calls T::ReadFields(const FieldReader&) when T has one. Engine types
// are registered on first use; their fields are:
//   SpriteRenderer  sprite {"asset": name} | null, color, sortingLayer, sortingOrder
//   TriggerArea     circle {radius, offset} | box {size, offset, angle}, static
//   SortingGroup    sortingLayer, sortingOrder
//   ParticleSystem, RectTransform, Canvas, Image, Text: see EngineTypeReaders.h
// A sorting order is a whole number or a name from the layer table (LayerNames.h).
// Every record may also carry "enabled": false.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"

namespace plat {

class ComponentFactoryBase {
 public:
  virtual ~ComponentFactoryBase() = default;
  // Adds a new component of the factory's type to `o` (settings at their defaults).
  virtual Component& Add(Object& o) const = 0;
  // Reads the record's fields into a component this factory added.
  virtual void Read(Component& c, const FieldReader& fields) const = 0;
};

template <class T>
class ComponentFactory final : public ComponentFactoryBase {
 public:
  using Reader = std::function<void(T&, const FieldReader&)>;
  explicit ComponentFactory(Reader reader = {}) : reader_(std::move(reader)) {}

  Component& Add(Object& o) const override { return o.AddComponent<T>(); }
  void Read(Component& c, const FieldReader& fields) const override {
    T& t = static_cast<T&>(c);
    if (reader_)
      reader_(t, fields);
    else if constexpr (requires(T & x, const FieldReader& f) { x.ReadFields(f); })
      t.ReadFields(fields);
  }

 private:
  Reader reader_;
};

class ComponentFactories {
 public:
  // Registers (or replaces) the factory for a record type name.
  static void Register(std::string type, std::unique_ptr<ComponentFactoryBase> factory);
  template <class T>
  static void Register(std::string type, typename ComponentFactory<T>::Reader reader = {}) {
    Register(std::move(type), std::make_unique<ComponentFactory<T>>(std::move(reader)));
  }
  // The factory for a type name, or nullptr.
  static const ComponentFactoryBase* Find(std::string_view type);
  static std::vector<std::string> RegisteredTypes();  // sorted
};

// A name from a closed list; anything else is reported and leaves `out` unchanged.
template <class E, std::size_t N>
void ReadChoice(const FieldReader& r, std::string_view field,
                const std::array<std::pair<std::string_view, E>, N>& names, E& out) {
  const nlohmann::json* v = r.Raw(field);
  if (!v) return;
  if (v->is_string())
    for (const auto& [name, value] : names)
      if (name == v->get<std::string>()) {
        out = value;
        return;
      }
  std::string known;
  for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + std::string(name);
  r.Error(field, "expected one of " + known);
}

// A sprite field: {"asset": "name"} -> Sprites::Get(name); null -> no sprite. Anything else is
// reported and leaves `out` unchanged.
void ReadSprite(const FieldReader& r, std::string_view field, SpritePtr& out);
// The sprite name a sprite field holds ("" for null or a malformed value, which is reported).
bool ReadSpriteName(const FieldReader& r, std::string_view field, std::string& out);

}  // namespace plat
