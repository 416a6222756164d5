/*
 * Composes a room as one flat list of JSON nodes. WriteRoom walks the parsed cells and has
 * Composer paste a renumbered copy of each template they need, then fills in positions, sprites
 * and links through the new component ids. Ids come from one counter and sprite choices from one
 * seeded generator, both used up in cell order, so equal input gives an equal document. Settings
 * and variant must have passed the room rules, because tile types, templates and elements are used
 * here without further checks.
 */
#include "RoomWriter.h"

#include <unordered_map>
#include <vector>

#include "RoomRules.h"
#include "platform/core/Random.h"
#include "platform/scene/Blueprint.h"
#include "world/TileMap.hpp"
#include "world/TileType.hpp"

namespace roombuilder {
namespace {

using Json = nlohmann::json;

// A link is an object whose single key is "ref"; Remap recognises links by exactly this shape.
Json Ref(int id) { return Json{{"ref", id}}; }
Json Vec(float x, float y, float z = 0) { return Json::array({x, y, z}); }

// Builds the node list of one room template.
class Composer {
 public:
  // Handle to one pasted copy. Nodes and components share the `ids` map, so an id must be unique
  // across both within a template.
  struct Inlined {
    int root = 0;                      // the copy's root node id
    std::unordered_map<int, int> ids;  // template id -> room id
    const plat::Blueprint* bp = nullptr;
    // Translates an id named at the top of the template's document into the copy's id: if
    // "element" is 3 and 3 was copied as 57, the result is 57. A key that is absent, not an
    // integer or unknown gives 0, which is never a real id because numbering starts at 1.
    int Mapped(const char* key) const {
      const Json& doc = bp->document();
      auto it = doc.find(key);
      if (it == doc.end() || !it->is_number_integer()) return 0;
      auto found = ids.find(it->get<int>());
      return found == ids.end() ? 0 : found->second;
    }
    int Element() const { return Mapped("element"); }
    int ReplaceableSprite() const { return Mapped("replaceableSprite"); }
    bool HasTileData() const { return bp->document().value("hasTileData", false); }
  };

  // Ids can be drawn before their nodes exist, which lets records refer to nodes added later.
  int NewId() { return next_++; }

  // A node made here (not from a template) with an id from NewId.
  void AddNode(int id, const std::string& name, int parent, std::vector<Json> components = {}) {
    // Parent 0 means no parent and is written as null. The node has to be in the list before its
    // components, since AddComponent looks it up.
    Json node{{"id", id}, {"name", name}, {"parent", parent ? Json(parent) : Json()}};
    node["components"] = Json::array();
    nodeIndex_[id] = nodes_.size();
    nodes_.push_back(std::move(node));
    for (Json& record : components) AddComponent(id, std::move(record));
  }

  void AddComponent(int nodeId, Json record) {
    const std::size_t n = nodeIndex_.at(nodeId);
    Json& list = nodes_[n]["components"];
    records_[record["id"].get<int>()] = {n, list.size()};
    list.push_back(std::move(record));
  }

  // Works in two passes: every node and component gets its new id first, because a field may refer
  // to something later in the template. Only then are the nodes copied and their links rewritten.
  Inlined Inline(const plat::Blueprint& bp, int parent, Json position) {
    Inlined out;
    out.bp = &bp;
    const Json& nodes = bp.document()["nodes"];
    for (const Json& node : nodes) {
      out.ids[node["id"].get<int>()] = NewId();
      for (const Json& c : node.value("components", Json::array())) out.ids[c["id"].get<int>()] = NewId();
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      Json node = nodes[i];
      const int id = out.ids.at(node["id"].get<int>());
      node["id"] = id;
      // The first node must be the template's root: it takes the given parent and position in
      // place of its own. The others keep their local positions, and their parent must be a node
      // of the same template.
      if (i == 0) {
        out.root = id;
        node["parent"] = parent;
        node["position"] = position;
      } else {
        node["parent"] = out.ids.at(node["parent"].get<int>());
      }
      // Components are taken out and added back through AddComponent, so that Fields can find each
      // one by its new id.
      Json components = node.value("components", Json::array());
      node["components"] = Json::array();
      const std::size_t n = nodes_.size();
      nodeIndex_[id] = n;
      nodes_.push_back(std::move(node));
      for (Json& c : components) {
        c["id"] = out.ids.at(c["id"].get<int>());
        if (c.contains("fields"))
          Remap(c["fields"], out.ids);
        else
          c["fields"] = Json::object();
        AddComponent(id, std::move(c));
      }
    }
    return out;
  }

  // The reference points into the node list and may dangle once a node or component is added, so
  // fetch it again after each Inline.
  Json& Fields(int componentId) {
    auto [n, c] = records_.at(componentId);
    return nodes_[n]["components"][c]["fields"];
  }

  Json Document() const { return Json{{"nodes", nodes_}}; }

 private:
  // Descends through nested objects and arrays. A link to an id outside the template makes at()
  // throw.
  static void Remap(Json& v, const std::unordered_map<int, int>& ids) {
    if (v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_number_integer()) {
      v["ref"] = ids.at(v["ref"].get<int>());
      return;
    }
    if (v.is_object() || v.is_array())
      for (Json& item : v) Remap(item, ids);
  }

  Json nodes_ = Json::array();
  // Component id to the node's index and the component's index within that node. Positions stay
  // valid while the lists grow, but not if entries were removed or reordered.
  std::unordered_map<int, std::pair<std::size_t, std::size_t>> records_;
  std::unordered_map<int, std::size_t> nodeIndex_;
  int next_ = 1;
};

const plat::Blueprint& Template(const std::string& name) {
  // The settings were checked before anything is written, so every template loads.
  return *plat::Blueprint::Load(name);
}

}  // namespace

// The parser must already have processed this same variant; `variant` itself only supplies the
// name and the levelMode.
Json WriteRoom(const ColorDataParser& parser, const RoomGeneratorSettings& settings, const RoomEntry& room,
               const Variant& variant, std::uint64_t seed) {
  plat::Pcg32 random(seed);
  Composer c;
  const int w = parser.GetWidth(), h = parser.GetHeight();
  const int half = (w - 1) / 2;
  const Json levelSize = Json::array({static_cast<float>(w), static_cast<float>(h)});

  const int rootId = c.NewId();
  const int segmentId = c.NewId();
  const int generatorId = c.NewId();
  const int containerId = c.NewId();
  Json segment{{"type", room.SegmentClass()}, {"id", segmentId}, {"fields", Json::object()}};
  // The rotation name is taken from an unflipped Variant because Name() would otherwise append "
  // flipped"; the mirroring has its own field.
  Json generator{
      {"type", "RoomGenerator"},
      {"id", generatorId},
      {"fields",
       {{"roomData", {{"asset", room.asset}}},
        {"roomContainer", Ref(containerId)},
        {"levelSize", levelSize},
        {"levelMode", {{"rotationSpace", Variant{variant.rotation, false}.Name()}, {"flipped", variant.flipped}}},
        {"_levelElements", Json::array()}}}};
  c.AddNode(rootId, room.LevelName(variant), 0, {segment, generator});
  c.AddNode(containerId, "Elements", rootId);

  auto role = [&](int x, int y) {
    const TileData* t = parser.GetTileDataFromCoordinate(x, y);
    return t ? std::optional<Role>(RoleOf(*t)) : std::nullopt;
  };

  Json elements = Json::array();
  bool hasKeys = false;
  for (const TileData& tile : parser.GetCompleteTileList()) {
    hasKeys = hasKeys || tile.templateType == "Keys";
    // Not null, as CheckVariant rejects colours without a tile type.
    const TileType* type = parser.GetTileTemplate(tile.color);
    const Composer::Inlined cell =
        c.Inline(Template(type->template_), containerId, Vec(static_cast<float>(tile.x), static_cast<float>(tile.y)));
    const int element = cell.Element();
    Json& fields = c.Fields(element);
    fields["xPos"] = tile.x;
    fields["yPos"] = tile.y;
    fields["levelSize"] = levelSize;
    // A number is drawn only for cells that pass this test, even if no look is then found.
    // Changing the test shifts the draws, and so the looks, of all later cells.
    if (type->tileMap && cell.ReplaceableSprite()) {
      const float u = plat::UnitInclusiveFromBits(random.Next());
      if (const TileVarietySprite* look = type->tileMap->GetTileMapVariety(tile.surroundingTileData, u);
          look && !look->sprite.empty())
        c.Fields(cell.ReplaceableSprite())["sprite"] = {{"asset", look->sprite}};
    }
    if (cell.HasTileData()) {
      c.Fields(element)["_tileData"] = tile.ToFields();
      c.Fields(element)["_levelSegment"] = Ref(segmentId);
    }
    elements.push_back(Ref(element));

    const Role r = RoleOf(tile);
    // Corner doors are ruled out, so one coordinate decides the side. With half = 4, door (4, 1)
    // gets the right ledge at offset (1, 0) and door (1, -4) the bottom one at (0, -1); offsets
    // are relative to the door, the ledge's parent.
    if (r == Role::Door) {
      const std::string* ledge = tile.x == -half  ? &settings.leftLedgeTemplate
                                 : tile.x == half ? &settings.rightLedgeTemplate
                                 : tile.y == half ? &settings.topLedgeTemplate
                                                  : &settings.bottomLedgeTemplate;
      const float ox = tile.x == -half ? -1.0f : tile.x == half ? 1.0f : 0.0f;
      const float oy = ox != 0 ? 0.0f : tile.y == half ? 1.0f : -1.0f;
      const Composer::Inlined l = c.Inline(Template(*ledge), cell.root, Vec(ox, oy));
      c.Fields(element)["ledge"] = Ref(l.Element());
      c.Fields(l.Element())["doorElement"] = Ref(element);
    }
    // A missing cell below counts as open, so bottom doors and the bottom wall row get a face too.
    if (r == Role::Wall || (r == Role::Door && tile.y == -half)) {
      const std::optional<Role> under = role(tile.x, tile.y - 1);
      if (!under || (*under != Role::Wall && *under != Role::Door)) {
        const Composer::Inlined side = c.Inline(Template(settings.wallSide), cell.root, Vec(0, 0));
        // A missing neighbour or a door also counts as no wall: a wall between two walls gets "",
        // one standing alone "LR".
        std::string shadows;
        if (role(tile.x - 1, tile.y) != Role::Wall) shadows += 'L';
        if (role(tile.x + 1, tile.y) != Role::Wall) shadows += 'R';
        c.Fields(side.Element())["shadows"] = shadows;
        c.Fields(element)["wallSide"] = Ref(side.Element());
      }
    }
    // Objects hang under the container, not the cell, hence the full cell position. For a key cell
    // the first object in the list must be the key, as only that one is linked.
    for (std::size_t i = 0; i < type->objects.size(); ++i) {
      const Composer::Inlined object = c.Inline(Template(type->objects[i]), containerId,
                                                Vec(static_cast<float>(tile.x), static_cast<float>(tile.y)));
      if (i == 0 && tile.templateType == "Keys") c.Fields(element)["doorKey"] = Ref(object.Element());
    }
  }
  c.Fields(generatorId)["_levelElements"] = std::move(elements);
  // Regular rooms with keys may be cursed; a keyless room could never be cleared of one.
  if (!room.start && room.type == "RegularRoomData" && hasKeys)
    c.AddComponent(
        rootId, Json{{"type", "LevelModEnabler"}, {"id", c.NewId()}, {"fields", {{"_levelSegment", Ref(segmentId)}}}});
  // The centre is free for the marker because CheckVariant demands floor at (0, 0) in start rooms.
  if (room.start) {
    const Composer::Inlined revive = c.Inline(Template(settings.reviveGroundElementTemplate), containerId, Vec(0, 0));
    c.Fields(segmentId)["reviveIndicator"] = Ref(revive.Element());
  }
  return c.Document();
}

}  // namespace roombuilder
