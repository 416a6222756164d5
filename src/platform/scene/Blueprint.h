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
// A file is parsed once and cached (for the process, or until Forget); every copy is built fresh from it.
//
// The compact form. A parsed template keeps no JSON: nodes and component records sit in flat tables,
// texts once each in a string table, and each record's field values in a small binary encoding that
// keeps every JSON value exactly (its kind included). A copy decodes one record's fields at a time
// for its reader. The room builder also writes each room in this form beside its text file
// (<name>.pack, see Pack), which loads without any JSON parsing; a pack older than the text file
// beside it is passed over for the text.
#include <cstdint>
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
  // Drops one template from the cache (those holding it keep their copy); the next Load reads the
  // file again.
  static void Forget(std::string_view name);

  // The compact form as bytes (a .pack file), and back. Unpack checks what Parse checks (and that
  // the bytes are whole); nothing, with `error` naming the file and the fault, when they are not.
  static constexpr const char* kPackExtension = ".pack";
  std::string Pack() const;
  static std::shared_ptr<const Blueprint> Unpack(std::string_view bytes, std::string path,
                                                 std::string* error = nullptr);

  // Makes blueprint files loadable by name through engine.LoadTemplate (once per engine).
  static void Install(Engine& engine);

  // Builds one copy into `root`, the object the engine made for it: the root node's tag, layer,
  // active flag, rotation and scale go to `root` (Spawn places it), the other nodes become its
  // descendants, and every component whose type has a factory is added and then reads its fields
  // with references resolved to this copy. Records without a factory are left out (one warning per
  // type and process).
  void Instantiate(Object& root) const;

  const std::string& path() const { return path_; }
  // Every node with its records and their fields as JSON. Built on first use and then kept, so it
  // costs what the JSON costs: code that runs in play reads the records below instead.
  const std::vector<Node>& nodes() const;
  // The whole document (tools read their own top-level keys from it): a text file's is read again
  // from the file on first use; a blueprint parsed from memory or a pack gives an equal document
  // with every node key written out and layers as numbers.
  const nlohmann::json& document() const;
  // The principal component's record ("element"), or nullptr.
  const ComponentRecord* Element() const;
  // The node holding a component id, or nullptr.
  const Node* NodeOfComponent(int componentId) const;

  // The component records in file order (node by node), read without building nodes().
  std::size_t ComponentCount() const { return components_.size(); }
  const std::string& ComponentType(std::size_t i) const { return strings_[components_[i].type]; }
  int ComponentId(std::size_t i) const { return components_[i].id; }
  std::size_t ComponentNode(std::size_t i) const { return components_[i].node; }  // index into nodes()
  // A fresh copy of the record's fields.
  nlohmann::json ComponentFields(std::size_t i) const;

 private:
  struct PackedNode {
    int id = 0;
    int parent = -1;
    std::uint32_t name = 0, tag = 0;  // into strings_
    int layer = 0;
    bool active = true;
    Vec3 position{}, rotation{}, scale{1, 1, 1};
    std::uint32_t firstComponent = 0, componentCount = 0;
  };
  struct PackedComponent {
    int id = 0;
    std::uint32_t type = 0;  // into strings_
    std::uint32_t node = 0;
    std::uint32_t fieldsBegin = 0, fieldsEnd = 0;  // into fields_
  };
  void Finish();  // the element's record, once the tables are whole
  static std::shared_ptr<Blueprint> ParseText(const nlohmann::json& document, std::string path, std::string* error);

  std::string path_;
  std::string sourceFile_;  // the text file it was read from, if any
  std::vector<std::string> strings_;
  std::vector<PackedNode> nodes_;
  std::vector<PackedComponent> components_;
  std::string fields_;  // encoded field values, record after record
  std::string extra_;   // the document's other top-level keys, encoded
  int element_ = 0;
  std::unique_ptr<const ComponentRecord> elementRecord_;
  mutable std::unique_ptr<const std::vector<Node>> view_;
  mutable std::unique_ptr<const nlohmann::json> document_;
};

}  // namespace plat
