#pragma once
// Object templates stored as JSON trees (written by our tools, or by hand for small element
// templates). A file holds
//   {"nodes": [ {"id": 1, "name": "Room", "tag": "", "layer": 0, "active": true, "parent": null,
//                "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//                "components": [ {"type": "SpriteRenderer", "id": 2, "fields": {...}} ]}, ... ],
//    "element": 2}
// Ids are local to the file and unique over nodes and components. The first node is the root (parent
// null); every other node names a parent listed before it. Field values are plain values, copied into
// every copy by value; {"ref": id} names a node or component of the same file and is remapped to the
// new copy's object or component; {"asset": "name"} names a shared data asset or sprite. A node's
// "layer" may be a name from the layer table (LayerNames) instead of its number. The optional
// top-level "element" names the template's principal component (tools and the room code read it).
//
// Where files are found: a template name N (a relative '/'-path, checked like Assets::IsValidPath)
// is the first of <dir>/N.json and <dir>/N.room over the search path, by default
//   1. the build's generated folder (DOORSNAKE_GENERATED_DIR: room templates made by tools/roombuilder,
//      e.g. "rooms/regular/room03_easy" -> <generated>/rooms/regular/room03_easy.room);
//   2. <assets root>/templates (hand-written templates, e.g. "elements/Wall").
// A file is parsed once and cached for the process; every copy is built fresh from it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Engine.h"

namespace plat {

class Object;

class Blueprint {
 public:
  struct ComponentRecord {
    std::string type;
    int id = 0;
    nlohmann::json fields = nlohmann::json::object();
  };
  struct Node {
    int id = 0;
    int parent = -1;  // index into nodes(); -1 for the root
    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    Vec3 position{}, rotation{}, scale{1, 1, 1};
    std::vector<ComponentRecord> components;
  };

  // Parses and checks a document. Nothing, with `error` naming the file and the fault, when it is
  // malformed (unknown parent, repeated id, a reference to an id the file lacks, ...).
  static std::shared_ptr<const Blueprint> Parse(const nlohmann::json& document, std::string path,
                                                std::string* error = nullptr);
  // The template of that name from the search path, parsed once. Nothing when no file has that name
  // (logged at debug level), when the name is refused or when the file is malformed (both logged as
  // errors with the path).
  static std::shared_ptr<const Blueprint> Load(std::string_view name);
  // Folders searched in order; setting it forgets the cache. Until set (or after setting an empty
  // list), the default path follows Assets::Root().
  static void SetSearchPath(std::vector<std::string> directories);
  static const std::vector<std::string>& SearchPath();
  static std::vector<std::string> DefaultSearchPath();
  static void ClearCache();

  // Makes blueprint files loadable by name through engine.LoadTemplate (once per engine).
  static void Install(Engine& engine);

  // Builds one copy into `root`, the object the engine made for it: the root node's tag, layer,
  // active flag, rotation and scale go to `root` (Spawn places it), the other nodes become its
  // descendants, and every component whose type has a factory is added and then reads its fields
  // with references resolved to this copy. Records without a factory are left out (one warning per
  // type and process).
  void Instantiate(Object& root) const;

  const std::string& path() const { return path_; }
  const std::vector<Node>& nodes() const { return nodes_; }
  // The whole document as read (tools read their own top-level keys from it).
  const nlohmann::json& document() const { return document_; }
  // The principal component's record ("element"), or nullptr.
  const ComponentRecord* Element() const;
  // The node holding a component id, or nullptr.
  const Node* NodeOfComponent(int componentId) const;

 private:
  std::string path_;
  nlohmann::json document_;
  std::vector<Node> nodes_;
  int element_ = 0;
};

}  // namespace plat
