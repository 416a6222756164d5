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

#include "platform/core/Math.h"

namespace plat {

class FieldReader;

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

 private:
  const nlohmann::json& fields_;
  std::string path_;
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

}  // namespace plat
