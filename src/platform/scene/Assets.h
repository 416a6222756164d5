#pragma once
// Data assets: authored records (JSON files under the assets root, data/<path>.json holding
// {"type": ..., "fields": {...}}) loaded once by name or path and kept for the process with a stable
// identity. A missing or malformed asset is reported with its path and field.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace plat {

class FieldReader;

// What {"ref": localId} values name inside one copy of an object template (Blueprint): the copy's
// object or component made for that local id.
class BlueprintRefs {
 public:
  virtual ~BlueprintRefs() = default;
  // False for an id the template does not have.
  virtual bool Knows(int localId) const = 0;
  // The copy's object or component; nullptr when the template left it out (no factory for its type).
  virtual Entity* Resolve(int localId) const = 0;
};

class DataAsset {
 public:
  virtual ~DataAsset() = default;
  const std::string& assetName() const { return name_; }
  // Reads the authored fields; references to other assets may point at ones still being read.
  virtual void ReadFields(const FieldReader&) {}
  virtual void OnLoaded() {}
  virtual void OnUnloaded() {}

 private:
  friend class Assets;
  std::string name_;
};

// Typed reads of one asset's fields. A field of the wrong type is reported (path and field) and
// leaves the member at its default; an absent field is not an error.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& fields, std::string path) : fields_(fields), path_(std::move(path)) {}
  // Inside an object template: {"ref": localId} values resolve through `refs`.
  FieldReader(const nlohmann::json& fields, std::string path, const BlueprintRefs* refs)
      : fields_(fields), path_(std::move(path)), refs_(refs) {}
  bool Has(std::string_view field) const;
  void Read(std::string_view field, bool& out) const;
  void Read(std::string_view field, int& out) const;
  void Read(std::string_view field, float& out) const;
  void Read(std::string_view field, double& out) const;
  void Read(std::string_view field, std::string& out) const;
  void Read(std::string_view field, Vec2& out) const;
  void Read(std::string_view field, Vec3& out) const;
  void Read(std::string_view field, Color& out) const;  // [r,g,b(,a)] in 0..1, or "#RRGGBB(AA)"
  void Read(std::string_view field, std::vector<std::string>& out) const;
  // {"asset": "name"} -> the loaded asset (or nullptr, reported).
  template <class T>
  void ReadAsset(std::string_view field, T*& out) const;
  const nlohmann::json* Raw(std::string_view field) const;
  const std::string& path() const { return path_; }
  void Error(std::string_view field, std::string_view what) const;

  // References inside an object template. {"ref": localId} -> the copy's object or component of that
  // id; null -> none. A reference to something the template left out reads as none without a report;
  // one of the wrong kind, or outside a template, is reported and leaves `out` unchanged.
  static bool IsRef(const nlohmann::json& value);
  template <class T>
  void ReadRef(std::string_view field, Ref<T>& out) const;
  // A list of references; entries that resolve to nothing stay as empty handles, so positions hold.
  template <class T>
  void ReadRefs(std::string_view field, std::vector<Ref<T>>& out) const;
  // One reference value found inside a nested structure (`field` names it in reports).
  template <class T>
  Ref<T> RefFrom(const nlohmann::json& value, std::string_view field) const;
  // A reader over a nested object (a list entry, a record inside a field) with the same path and refs.
  FieldReader Nested(const nlohmann::json& fields, std::string_view where) const;
  const BlueprintRefs* refs() const { return refs_; }

 private:
  // The entity a reference value names; `ok` is false (and the fault reported) for a bad value.
  Entity* ResolveRef(const nlohmann::json& value, std::string_view field, bool& ok) const;

  const nlohmann::json& fields_;
  std::string path_;
  const BlueprintRefs* refs_ = nullptr;
};

class Assets {
 public:
  using Factory = std::function<std::unique_ptr<DataAsset>()>;

  // The folder holding data/ (defaults to the source tree's assets folder).
  static void SetRoot(std::string root);
  static const std::string& Root();
  static void RegisterType(std::string type, Factory factory);
  template <class T>
  static void RegisterType(std::string type) {
    RegisterType(std::move(type), [] { return std::make_unique<T>(); });
  }
  // An asset built in code (tests, code-defined content); replaces one of the same name.
  static DataAsset* Register(std::string name, std::unique_ptr<DataAsset> asset);

  // Loads data/<path>.json once; later calls give the same object. nullptr when missing or malformed.
  static DataAsset* LoadAny(std::string_view path);
  template <class T>
  static T* Load(std::string_view path) {
    DataAsset* a = LoadAny(path);
    T* t = dynamic_cast<T*>(a);
    if (a && !t) WrongType(path);
    return t;
  }
  // Relative, '/'-separated, no '..', no backslashes: anything else is refused.
  static bool IsValidPath(std::string_view path);
  // Quit sequence: OnUnloaded in reverse load order (before any object is destroyed), then, once
  // the scenes are gone, Clear() drops every asset.
  static void RunUnloadHooks();
  static void Clear();
  static std::size_t LoadedCount();

 private:
  static void WrongType(std::string_view path);
};

template <class T>
void FieldReader::ReadAsset(std::string_view field, T*& out) const {
  const nlohmann::json* v = Raw(field);
  if (!v) return;
  if (v->is_null()) {
    out = nullptr;
    return;
  }
  if (!v->is_object() || !v->contains("asset") || !(*v)["asset"].is_string()) {
    Error(field, "expected {\"asset\": name}");
    return;
  }
  out = Assets::Load<T>((*v)["asset"].template get<std::string>());
  if (!out) Error(field, "names no loadable asset of the right type");
}

template <class T>
Ref<T> FieldReader::RefFrom(const nlohmann::json& value, std::string_view field) const {
  bool ok = true;
  Entity* e = ResolveRef(value, field, ok);
  if (!ok || !e) return {};
  T* t = dynamic_cast<T*>(e);
  if (!t) {
    Error(field, "the reference names something of another kind");
    return {};
  }
  return Ref<T>(t);
}

template <class T>
void FieldReader::ReadRef(std::string_view field, Ref<T>& out) const {
  const nlohmann::json* v = Raw(field);
  if (!v) return;
  if (v->is_null()) {
    out = Ref<T>();
    return;
  }
  bool ok = true;
  Entity* e = ResolveRef(*v, field, ok);
  if (!ok) return;
  if (!e) {
    out = Ref<T>();
    return;
  }
  T* t = dynamic_cast<T*>(e);
  if (!t) return Error(field, "the reference names something of another kind");
  out = Ref<T>(t);
}

template <class T>
void FieldReader::ReadRefs(std::string_view field, std::vector<Ref<T>>& out) const {
  const nlohmann::json* v = Raw(field);
  if (!v) return;
  if (!v->is_array()) return Error(field, "expected a list of {\"ref\": id}");
  std::vector<Ref<T>> items;
  items.reserve(v->size());
  for (const nlohmann::json& item : *v) items.push_back(item.is_null() ? Ref<T>() : RefFrom<T>(item, field));
  out = std::move(items);
}

}  // namespace plat
