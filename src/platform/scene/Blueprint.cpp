#include "platform/scene/Blueprint.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/LayerNames.h"
#include "platform/scene/Object.h"

namespace plat {
namespace {

struct Store {
  // Empty until set: the default follows the assets root (tests move it to fixtures).
  std::optional<std::vector<std::string>> searchPath;
  std::vector<std::string> defaultPath;
  std::string defaultRoot;
  std::map<std::string, std::shared_ptr<const Blueprint>, std::less<>> cache;
  std::set<std::string, std::less<>> warnedTypes;
  std::set<std::uint64_t> installedEngines;
};

Store& S() {
  static Store s;
  return s;
}

constexpr const char* kExtensions[] = {".json", ".room"};

class Failure {
 public:
  Failure(const std::string& path, std::string* out) : path_(path), out_(out) {}
  std::nullptr_t operator()(const std::string& what) const {
    if (out_) *out_ = path_ + ": " + what;
    return nullptr;
  }

 private:
  const std::string& path_;
  std::string* out_;
};

bool ReadVec3(const nlohmann::json& node, const char* key, Vec3& out) {
  auto it = node.find(key);
  if (it == node.end()) return true;
  if (!it->is_array() || it->size() < 2 || it->size() > 3) return false;
  float v[3] = {out.x, out.y, out.z};
  for (std::size_t i = 0; i < it->size(); ++i) {
    if (!(*it)[i].is_number()) return false;
    v[i] = (*it)[i].get<float>();
  }
  out = {v[0], v[1], v[2]};
  return true;
}

// Every {"ref": id} inside a field value, depth first.
void CollectRefs(const nlohmann::json& v, std::vector<int>& out) {
  if (FieldReader::IsRef(v)) {
    out.push_back(v["ref"].get<int>());
    return;
  }
  if (v.is_object() || v.is_array())
    for (const auto& item : v) CollectRefs(item, out);
}

class CopyRefs final : public BlueprintRefs {
 public:
  bool Knows(int id) const override { return entities_.count(id) > 0; }
  Entity* Resolve(int id) const override {
    auto it = entities_.find(id);
    return it == entities_.end() ? nullptr : it->second;
  }
  void Set(int id, Entity* e) { entities_[id] = e; }

 private:
  std::unordered_map<int, Entity*> entities_;
};

void ApplyNode(Object& o, const Blueprint::Node& n, bool isRoot) {
  o.SetTag(n.tag);
  o.SetLayer(n.layer);
  Transform& t = o.transform();
  if (!isRoot) t.SetLocalPosition(n.position);
  t.SetLocalEulerAngles(n.rotation);
  t.SetLocalScale(n.scale);
}

}  // namespace

std::vector<std::string> Blueprint::DefaultSearchPath() {
  return {DOORSNAKE_GENERATED_DIR, Assets::Root() + "/templates"};
}

void Blueprint::SetSearchPath(std::vector<std::string> directories) {
  if (directories.empty())
    S().searchPath.reset();
  else
    S().searchPath = std::move(directories);
  S().cache.clear();
}

const std::vector<std::string>& Blueprint::SearchPath() {
  Store& s = S();
  if (s.searchPath) return *s.searchPath;
  if (s.defaultPath.empty() || s.defaultRoot != Assets::Root()) {
    s.defaultRoot = Assets::Root();
    s.defaultPath = DefaultSearchPath();
    s.cache.clear();
  }
  return s.defaultPath;
}

void Blueprint::ClearCache() { S().cache.clear(); }

std::shared_ptr<const Blueprint> Blueprint::Parse(const nlohmann::json& document, std::string path,
                                                  std::string* error) {
  const Failure fail(path, error);
  if (!document.is_object() || !document.contains("nodes") || !document["nodes"].is_array() ||
      document["nodes"].empty())
    return fail("expected {\"nodes\": [...]} with at least the root node");

  auto bp = std::make_shared<Blueprint>();
  bp->path_ = path;
  std::set<int> ids;
  std::unordered_map<int, int> nodeIndex;  // node id -> index
  std::set<int> componentIds;
  const nlohmann::json& nodes = document["nodes"];
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const nlohmann::json& j = nodes[i];
    const std::string where = "node #" + std::to_string(i);
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer())
      return fail(where + ": expected an object with an integer \"id\"");
    Node n;
    n.id = j["id"].get<int>();
    const std::string at = "node " + std::to_string(n.id);
    if (!ids.insert(n.id).second) return fail(at + ": the id is used twice");
    if (j.contains("name")) {
      if (!j["name"].is_string()) return fail(at + ": \"name\" must be a text");
      n.name = j["name"].get<std::string>();
    }
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) return fail(at + ": \"tag\" must be a text");
      n.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
      if (j["layer"].is_string()) {
        const std::optional<int> named = LayerNames::Layer(j["layer"].get<std::string>());
        if (!named)
          return fail(at + ": \"layer\": no layer named '" + j["layer"].get<std::string>() + "' in the layer table");
        n.layer = *named;
      } else if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0 || j["layer"].get<int>() > 31) {
        return fail(at + ": \"layer\" must be a whole number 0..31 or a name from the layer table");
      } else {
        n.layer = j["layer"].get<int>();
      }
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) return fail(at + ": \"active\" must be true or false");
      n.active = j["active"].get<bool>();
    }
    if (!ReadVec3(j, "position", n.position)) return fail(at + ": \"position\" must be [x, y(, z)]");
    if (!ReadVec3(j, "rotation", n.rotation)) return fail(at + ": \"rotation\" must be [x, y(, z)]");
    if (!ReadVec3(j, "scale", n.scale)) return fail(at + ": \"scale\" must be [x, y(, z)]");
    const nlohmann::json parent = j.value("parent", nlohmann::json());
    if (i == 0) {
      if (!parent.is_null()) return fail(at + ": the first node is the root and has no parent");
    } else {
      if (!parent.is_number_integer()) return fail(at + ": every node after the root needs a parent");
      auto p = nodeIndex.find(parent.get<int>());
      if (p == nodeIndex.end())
        return fail(at + ": parent " + std::to_string(parent.get<int>()) + " is not a node listed before it");
      n.parent = p->second;
    }
    if (j.contains("components")) {
      if (!j["components"].is_array()) return fail(at + ": \"components\" must be a list");
      for (const nlohmann::json& c : j["components"]) {
        if (!c.is_object() || !c.contains("id") || !c["id"].is_number_integer())
          return fail(at + ": a component needs an integer \"id\"");
        ComponentRecord r;
        r.id = c["id"].get<int>();
        const std::string cat = "component " + std::to_string(r.id);
        if (!ids.insert(r.id).second) return fail(cat + ": the id is used twice");
        if (!c.contains("type") || !c["type"].is_string() || c["type"].get<std::string>().empty())
          return fail(cat + ": needs a \"type\"");
        r.type = c["type"].get<std::string>();
        if (c.contains("fields")) {
          if (!c["fields"].is_object()) return fail(cat + ": \"fields\" must be an object");
          r.fields = c["fields"];
        }
        componentIds.insert(r.id);
        n.components.push_back(std::move(r));
      }
    }
    nodeIndex[n.id] = static_cast<int>(i);
    bp->nodes_.push_back(std::move(n));
  }
  // References are checked once here, so a copy never meets an id the file lacks.
  for (const Node& n : bp->nodes_)
    for (const ComponentRecord& r : n.components) {
      std::vector<int> refs;
      CollectRefs(r.fields, refs);
      for (int id : refs)
        if (!ids.count(id))
          return fail("component " + std::to_string(r.id) + " (" + r.type + "): reference to " + std::to_string(id) +
                      ", which the template does not have");
    }
  if (document.contains("element")) {
    const nlohmann::json& e = document["element"];
    if (!e.is_number_integer() || !componentIds.count(e.get<int>()))
      return fail("\"element\" must be the id of one of its components");
    bp->element_ = e.get<int>();
  }
  bp->document_ = document;
  return bp;
}

std::shared_ptr<const Blueprint> Blueprint::Load(std::string_view name) {
  Store& s = S();
  const std::vector<std::string>& searchPath = SearchPath();
  if (auto it = s.cache.find(name); it != s.cache.end()) return it->second;
  if (!Assets::IsValidPath(name)) {
    Log::Error("Refused object template path '" + std::string(name) + "'");
    return nullptr;
  }
  for (const std::string& dir : searchPath)
    for (const char* ext : kExtensions) {
      const std::filesystem::path file = std::filesystem::path(dir) / (std::string(name) + ext);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
      if (doc.is_discarded()) {
        Log::Error(file.string() + ": not a JSON document");
        return nullptr;
      }
      std::string error;
      std::shared_ptr<const Blueprint> bp = Parse(doc, file.string(), &error);
      if (!bp) {
        Log::Error(error);
        return nullptr;
      }
      s.cache.emplace(std::string(name), bp);
      return bp;
    }
  Log::Debug("no object template file named " + std::string(name));
  return nullptr;
}

void Blueprint::Install(Engine& engine) {
  if (!S().installedEngines.insert(engine.Id()).second) return;
  engine.AddTemplateResolver([](std::string_view name) -> std::optional<TemplateBuilder> {
    std::shared_ptr<const Blueprint> bp = Load(name);
    if (!bp) return std::nullopt;
    return TemplateBuilder([bp](Object& root) { bp->Instantiate(root); });
  });
}

const Blueprint::ComponentRecord* Blueprint::Element() const {
  if (!element_) return nullptr;
  for (const Node& n : nodes_)
    for (const ComponentRecord& r : n.components)
      if (r.id == element_) return &r;
  return nullptr;
}

const Blueprint::Node* Blueprint::NodeOfComponent(int componentId) const {
  for (const Node& n : nodes_)
    for (const ComponentRecord& r : n.components)
      if (r.id == componentId) return &n;
  return nullptr;
}

void Blueprint::Instantiate(Object& root) const {
  Engine& engine = Engine::Current();
  CopyRefs refs;
  std::vector<Object*> objects(nodes_.size(), nullptr);
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    Object* o = i == 0 ? &root : engine.CreateObject(n.name, objects[static_cast<std::size_t>(n.parent)]).get();
    ApplyNode(*o, n, i == 0);
    objects[i] = o;
    refs.Set(n.id, o);
  }
  // All components first, then their fields, so references may point forwards.
  struct Made {
    const ComponentFactoryBase* factory;
    Component* component;
    const ComponentRecord* record;
  };
  std::vector<Made> made;
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    for (const ComponentRecord& r : nodes_[i].components) {
      const ComponentFactoryBase* f = ComponentFactories::Find(r.type);
      if (!f) {
        refs.Set(r.id, nullptr);
        if (S().warnedTypes.insert(r.type).second)
          Log::Warning("Object template " + path_ + ": no component type '" + r.type +
                       "' is registered; copies leave it out");
        continue;
      }
      Component& c = f->Add(*objects[i]);
      refs.Set(r.id, &c);
      made.push_back({f, &c, &r});
    }
  for (const Made& m : made) {
    const FieldReader reader(m.record->fields,
                             path_ + " component " + std::to_string(m.record->id) + " (" + m.record->type + ")", &refs);
    m.factory->Read(*m.component, reader);
    bool enabled = true;
    reader.Read("enabled", enabled);
    if (!enabled) m.component->SetEnabled(false);
  }
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (!nodes_[i].active) objects[i]->SetActive(false);
}

}  // namespace plat
