/*
 * Keeps one process-wide store of data assets and fills them from JSON files. LoadAny returns the
 * stored object for a path, or else parses the file, asks the factory registered for its type for
 * an empty asset, stores that, and lets it pull its fields through a FieldReader. Types therefore
 * have to be registered before a file naming them is loaded. The typed Read overloads go through
 * Raw, which tells an absent field from a present one, and report a mismatch instead of throwing.
 */
#include "platform/scene/Assets.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace plat {
namespace {

struct Store {
  std::string root = DOORSNAKE_ASSETS_DIR;
  // std::less<> lets find() take a string_view without building a string first.
  std::map<std::string, Assets::Factory, std::less<>> factories;
  std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> loaded;
  // Non-owning pointers into `loaded`, oldest first; an entry has to go before its asset is
  // destroyed.
  std::vector<DataAsset*> loadOrder;
};

// Built at the first call, so types can be registered even while other globals are still being
// initialised.
Store& S() {
  static Store s;
  return s;
}

}  // namespace

bool FieldReader::Has(std::string_view field) const { return Raw(field) != nullptr; }

// A field set to null still gives a pointer, so the Read overloads report it as a wrong type; only
// a missing field, or `fields_` not being an object, gives nullptr.
const nlohmann::json* FieldReader::Raw(std::string_view field) const {
  if (!fields_.is_object()) return nullptr;
  auto it = fields_.find(field);
  return it == fields_.end() ? nullptr : &*it;
}

void FieldReader::Error(std::string_view field, std::string_view what) const {
  Log::Error(path_ + ": field '" + std::string(field) + "': " + std::string(what));
}

void FieldReader::Read(std::string_view field, bool& out) const {
  if (auto* v = Raw(field)) {
    if (v->is_boolean())
      out = v->get<bool>();
    else
      Error(field, "expected true or false");
  }
}
void FieldReader::Read(std::string_view field, int& out) const {
  if (auto* v = Raw(field)) {
    // 3.0 is stored as a float by the JSON library, so it is reported rather than cut to 3.
    if (v->is_number_integer())
      out = v->get<int>();
    else
      Error(field, "expected a whole number");
  }
}
void FieldReader::Read(std::string_view field, float& out) const {
  if (auto* v = Raw(field)) {
    // Accepts whole numbers too: 3 reads as 3.0.
    if (v->is_number())
      out = v->get<float>();
    else
      Error(field, "expected a number");
  }
}
void FieldReader::Read(std::string_view field, double& out) const {
  if (auto* v = Raw(field)) {
    if (v->is_number())
      out = v->get<double>();
    else
      Error(field, "expected a number");
  }
}
void FieldReader::Read(std::string_view field, std::string& out) const {
  if (auto* v = Raw(field)) {
    if (v->is_string())
      out = v->get<std::string>();
    else
      Error(field, "expected a text");
  }
}
void FieldReader::Read(std::string_view field, std::vector<std::string>& out) const {
  if (auto* v = Raw(field)) {
    if (!v->is_array()) return Error(field, "expected a list of texts");
    // Collected aside and moved over at the end, so a bad entry halfway leaves `out` as it was.
    std::vector<std::string> items;
    for (auto& item : *v) {
      if (!item.is_string()) return Error(field, "expected a list of texts");
      items.push_back(item.get<std::string>());
    }
    out = std::move(items);
  }
}

// The size check matters: an object with "ref" and further keys is ordinary data, not a reference.
bool FieldReader::IsRef(const nlohmann::json& value) {
  return value.is_object() && value.size() == 1 && value.contains("ref") && value["ref"].is_number_integer();
}

// Two kinds of nullptr come back: with `ok` false the value was bad and has been reported; with
// `ok` true the id is known but the copy has nothing for it.
Entity* FieldReader::ResolveRef(const nlohmann::json& value, std::string_view field, bool& ok) const {
  ok = false;
  if (!IsRef(value)) {
    Error(field, "expected {\"ref\": id}");
    return nullptr;
  }
  if (!refs_) {
    Error(field, "references work only inside object templates");
    return nullptr;
  }
  const int id = value["ref"].get<int>();
  if (!refs_->Knows(id)) {
    Error(field, "the template has no node or component " + std::to_string(id));
    return nullptr;
  }
  ok = true;
  return refs_->Resolve(id);
}

// The new reader keeps a reference to `fields`, so the nested value must outlive it.
FieldReader FieldReader::Nested(const nlohmann::json& fields, std::string_view where) const {
  return FieldReader(fields, path_ + " " + std::string(where), refs_);
}

namespace {
// Writes into `out` while checking, so a failure can leave it half filled; callers pass a scratch
// array with room for maxCount. Slots past the end of a short list keep what the caller put there.
bool Numbers(const nlohmann::json& v, std::size_t minCount, std::size_t maxCount, float* out) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}
}  // namespace

void FieldReader::Read(std::string_view field, Vec2& out) const {
  if (auto* v = Raw(field)) {
    float n[2] = {};
    if (Numbers(*v, 2, 2, n))
      out = {n[0], n[1]};
    else
      Error(field, "expected [x, y]");
  }
}
void FieldReader::Read(std::string_view field, Vec3& out) const {
  if (auto* v = Raw(field)) {
    float n[3] = {};
    // Two numbers are enough: [4, 5] gives z = 0, whatever z `out` had before.
    if (Numbers(*v, 2, 3, n))
      out = {n[0], n[1], n[2]};
    else
      Error(field, "expected [x, y, z]");
  }
}
void FieldReader::Read(std::string_view field, Color& out) const {
  const nlohmann::json* v = Raw(field);
  if (!v) return;
  // The prefilled 1 is the alpha of a three-number colour.
  float n[4] = {1, 1, 1, 1};
  if (Numbers(*v, 3, 4, n)) {
    out = {n[0], n[1], n[2], n[3]};
    return;
  }
  if (v->is_string()) {
    const std::string s = v->get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      unsigned long bits = 0;
      try {
        bits = std::stoul(s.substr(1), nullptr, 16);
      } catch (...) {
        return Error(field, "expected a colour");
      }
      // Six digits get a full alpha byte: "#FF8000" is 0xFF8000, becomes 0xFF8000FF, and splits
      // into 255, 128, 0, 255.
      if (s.size() == 7) bits = (bits << 8) | 0xFF;
      out = Color::FromBytes((bits >> 24) & 0xFF, (bits >> 16) & 0xFF, (bits >> 8) & 0xFF, bits & 0xFF);
      return;
    }
  }
  Error(field, "expected a colour ([r, g, b, a] or \"#RRGGBB\")");
}

// Assets already loaded stay in the store; only later file reads use the new root.
void Assets::SetRoot(std::string root) { S().root = std::move(root); }
const std::string& Assets::Root() { return S().root; }

void Assets::RegisterType(std::string type, Factory factory) { S().factories[std::move(type)] = std::move(factory); }

// Takes ownership; the asset must not be null. Replacing a name destroys the earlier object, so
// pointers to it must no longer be used.
DataAsset* Assets::Register(std::string name, std::unique_ptr<DataAsset> asset) {
  Store& s = S();
  DataAsset* raw = asset.get();
  raw->name_ = name;
  // The old pointer leaves the order list while its object still exists; the assignment below
  // destroys it.
  if (auto it = s.loaded.find(name); it != s.loaded.end()) std::erase(s.loadOrder, it->second.get());
  s.loaded[std::move(name)] = std::move(asset);
  s.loadOrder.push_back(raw);
  return raw;
}

bool Assets::IsValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  if (path.find(':') != std::string_view::npos) return false;
  std::size_t start = 0;
  // `<=` gives a trailing slash its own empty part: for "a/" the second round starts at 2, finds
  // nothing and refuses the path.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

DataAsset* Assets::LoadAny(std::string_view path) {
  Store& s = S();
  // Looked up before the path check, so assets registered in code may have names that are no valid
  // file path. Failed loads are not remembered and try the file again.
  if (auto it = s.loaded.find(path); it != s.loaded.end()) return it->second.get();
  if (!IsValidPath(path)) {
    Log::Error("Refused data asset path '" + std::string(path) + "'");
    return nullptr;
  }
  const std::string file = s.root + "/data/" + std::string(path) + ".json";
  std::ifstream in(file);
  if (!in) {
    Log::Debug("no data asset at " + file);
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With the last argument false, a syntax error yields a discarded value instead of an exception.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error(file + ": not a JSON object");
    return nullptr;
  }
  if (!doc.contains("type") || !doc["type"].is_string()) {
    Log::Error(file + ": field 'type': expected the asset's type name");
    return nullptr;
  }
  const std::string type = doc["type"].get<std::string>();
  auto f = s.factories.find(type);
  if (f == s.factories.end()) {
    Log::Error(file + ": field 'type': unknown asset type '" + type + "'");
    return nullptr;
  }
  // Registered before its fields are read, so assets that refer to each other resolve.
  DataAsset* asset = Register(std::string(path), f->second());
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const nlohmann::json& fields = doc.contains("fields") ? doc["fields"] : kEmpty;
  asset->ReadFields(FieldReader(fields, file));
  // Runs after the asset's own fields are read. When two assets refer to each other, the second
  // one loaded finishes first and sees the first before its OnLoaded.
  asset->OnLoaded();
  return asset;
}

void Assets::WrongType(std::string_view path) {
  Log::Error("Data asset '" + std::string(path) + "' is not of the expected type");
}

// Hooks must not load or register assets: that would change the list being walked.
void Assets::RunUnloadHooks() {
  Store& s = S();
  for (auto it = s.loadOrder.rbegin(); it != s.loadOrder.rend(); ++it) (*it)->OnUnloaded();
}

// Factories and the root stay, so assets can be loaded again as new objects.
void Assets::Clear() {
  Store& s = S();
  s.loadOrder.clear();
  s.loaded.clear();
}

std::size_t Assets::LoadedCount() { return S().loaded.size(); }

}  // namespace plat
