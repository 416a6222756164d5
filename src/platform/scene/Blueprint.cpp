/*
 * Reads object templates from JSON text or a packed binary form, caches them by name and builds
 * copies of them in the engine. ParseText and Unpack both end in the same compact layout: one
 * string table, flat node and component arrays, and the component fields encoded into one byte
 * string. Both check ids, parents and references up front, so Instantiate can walk the arrays
 * without checking again. Load picks the file and fills the cache, and Install connects Load to an
 * engine's template lookup. The fuller views, nodes() and document(), are decoded only when asked
 * for.
 */
#include "platform/scene/Blueprint.h"

#include <bit>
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

// State shared by the static functions here. Templates are held by shared_ptr, so clearing the
// cache never pulls one away from code still using it.
struct Store {
  // Empty until set: the default follows the assets root (tests move it to fixtures).
  std::optional<std::vector<std::string>> searchPath;
  std::vector<std::string> defaultPath;
  // The assets root that `defaultPath` was made from; SearchPath compares it to notice a moved
  // root.
  std::string defaultRoot;
  std::map<std::string, std::shared_ptr<const Blueprint>, std::less<>> cache;
  std::set<std::string, std::less<>> warnedTypes;
  // Ids of the engines that already have the resolver.
  std::set<std::uint64_t> installedEngines;
};

Store& S() {
  static Store s;
  return s;
}

constexpr const char* kExtensions[] = {".json", ".room"};

// Writes the reason, prefixed with the path, and returns a nullptr that converts to the caller's
// pointer type, so `return fail(...)` does both. It keeps a reference to the path string, which
// therefore must stay intact as long as this object is used.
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

// True when the key is absent, leaving `out` at its default; false only for a malformed value. A
// two-number list keeps the z that `out` came with, unlike FieldReader's Vec3 read, which sets it
// to 0.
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
  // A reference is a leaf: its id is taken and nothing inside it is visited.
  if (FieldReader::IsRef(v)) {
    out.push_back(v["ref"].get<int>());
    return;
  }
  if (v.is_object() || v.is_array())
    for (const auto& item : v) CollectRefs(item, out);
}

// Maps a template's local ids to what one copy made for them. An id stored with nullptr is known
// but left out, which readers take as "none" without reporting an error.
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

// --- The field encoding ------------------------------------------------------------------------
// One tag byte per value; whole numbers as (zig-zag) varints, so a signed and an unsigned number stay
// what they were; texts (object keys too) as indices into the template's string table.
enum Tag : std::uint8_t { kNull, kFalse, kTrue, kInt, kUint, kFloat, kString, kArray, kObject };
// Limits the recursion of both Encode and Check, so a value that encodes also passes the check on
// the way back. The outermost value is depth 0. Decode has no limit of its own and relies on this
// one.
constexpr int kMaxDepth = 128;
constexpr char kPackMagic[4] = {'D', 'S', 'B', 'P'};
// Unpack refuses any other number, so a change to the layout or to the Tag values, which are
// written into packs, needs a new one.
constexpr std::uint32_t kPackVersion = 1;

// Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02.
void PutVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}
// Folds the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2 become 0, 1,
// 2, 3. The right shift spreads the sign bit over the whole word.
std::uint64_t ZigZag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// The reverse: 3 has its low bit set, so 1 is xored with -1 and gives -2.
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }
// Lowest byte first whatever the machine's own byte order, so packs can move between machines;
// Cursor::Bits reads them back the same way.
void PutBits(std::string& out, std::uint64_t bits, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<char>((bits >> (8 * k)) & 0xff));
}
// The raw bits are kept, so a float comes back exactly.
void PutFloat(std::string& out, float f) { PutBits(out, std::bit_cast<std::uint32_t>(f), 4); }

// Gives equal texts one slot in the table. It refers to the caller's table, which must outlive it
// and grow only through it, or the index and the table drift apart.
class Interner {
 public:
  explicit Interner(std::vector<std::string>& table) : table_(table) {}
  std::uint32_t Of(const std::string& text) {
    // The table size is taken before the push below, so it is the slot the new text is about to
    // fill.
    auto [it, added] = index_.try_emplace(text, static_cast<std::uint32_t>(table_.size()));
    if (added) table_.push_back(text);
    return it->second;
  }

 private:
  std::vector<std::string>& table_;
  std::unordered_map<std::string, std::uint32_t> index_;
};

// Appends the encoded value to `out`. A failure can leave part of it behind; both uses in
// ParseText then give up the whole template.
bool Encode(const nlohmann::json& v, Interner& strings, std::string& out, int depth = 0) {
  if (depth > kMaxDepth) return false;
  switch (v.type()) {
    case nlohmann::json::value_t::null:
      out.push_back(kNull);
      return true;
    case nlohmann::json::value_t::boolean:
      out.push_back(v.get<bool>() ? kTrue : kFalse);
      return true;
    case nlohmann::json::value_t::number_integer:
      out.push_back(kInt);
      PutVarint(out, ZigZag(v.get<std::int64_t>()));
      return true;
    // The JSON parser gives non-negative whole numbers the unsigned type; a separate tag lets them
    // come back as that type.
    case nlohmann::json::value_t::number_unsigned:
      out.push_back(kUint);
      PutVarint(out, v.get<std::uint64_t>());
      return true;
    case nlohmann::json::value_t::number_float:
      out.push_back(kFloat);
      PutBits(out, std::bit_cast<std::uint64_t>(v.get<double>()), 8);
      return true;
    case nlohmann::json::value_t::string:
      out.push_back(kString);
      PutVarint(out, strings.Of(v.get_ref<const std::string&>()));
      return true;
    case nlohmann::json::value_t::array:
      out.push_back(kArray);
      PutVarint(out, v.size());
      for (const nlohmann::json& item : v)
        if (!Encode(item, strings, out, depth + 1)) return false;
      return true;
    case nlohmann::json::value_t::object:
      out.push_back(kObject);
      // The member count, then key index and value in turn. Keys come out in the object's own
      // sorted order, which Decode makes use of.
      PutVarint(out, v.size());
      for (auto it = v.begin(); it != v.end(); ++it) {
        PutVarint(out, strings.Of(it.key()));
        if (!Encode(it.value(), strings, out, depth + 1)) return false;
      }
      return true;
    default:  // binary and discarded values come from no file
      return false;
  }
}

// Bounds-checked reads over packed bytes: every read fails rather than run past the end.
class Cursor {
 public:
  // Does not own the bytes, so they must outlive it. Copying a cursor is cheap and gives a way to
  // look ahead.
  explicit Cursor(std::string_view bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
  const char* at() const { return p_; }
  bool Byte(std::uint8_t& out) {
    if (p_ == end_) return false;
    out = static_cast<std::uint8_t>(*p_++);
    return true;
  }
  bool Varint(std::uint64_t& out) {
    out = 0;
    // Ten bytes at most, with shifts 0 to 63; if the tenth still says more follow, the read fails.
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      out |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  // `limit` is the size of the table, so after a true result `out` can be used to index it
  // directly.
  bool Index(std::size_t limit, std::uint32_t& out) {
    std::uint64_t v = 0;
    if (!Varint(v) || v >= limit) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
  }
  // Comparing with the bytes left keeps a damaged count from causing a huge reserve or a long
  // loop.
  bool Count(std::uint64_t& out) { return Varint(out) && out <= left(); }  // each item takes a byte
  bool Bits(int bytes, std::uint64_t& out) {
    if (left() < static_cast<std::size_t>(bytes)) return false;
    out = 0;
    for (int k = 0; k < bytes; ++k) out |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(*p_++)) << (8 * k);
    return true;
  }
  bool Float(float& out) {
    std::uint64_t bits = 0;
    if (!Bits(4, bits)) return false;
    out = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    return true;
  }
  // The view points into the packed bytes; copy it if it has to outlive them. The length is
  // compared before the pointer moves, so the cursor never passes the end.
  bool Text(std::string_view& out) {
    std::uint64_t n = 0;
    if (!Varint(n) || n > left()) return false;
    out = std::string_view(p_, static_cast<std::size_t>(n));
    p_ += n;
    return true;
  }

 private:
  const char* p_;
  const char* end_;
};

// Checks one encoded value and collects its {"ref": id} values, as CollectRefs does for JSON.
bool Check(Cursor& c, const std::vector<std::string>& strings, std::vector<int>& refs, int depth = 0) {
  std::uint8_t tag = 0;
  if (depth > kMaxDepth || !c.Byte(tag)) return false;
  std::uint64_t v = 0;
  std::uint32_t index = 0;
  switch (tag) {
    case kNull:
    case kFalse:
    case kTrue:
      return true;
    case kInt:
    case kUint:
      return c.Varint(v);
    case kFloat:
      return c.Bits(8, v);
    case kString:
      return c.Index(strings.size(), index);
    case kArray:
      if (!c.Count(v)) return false;
      for (std::uint64_t k = 0; k < v; ++k)
        if (!Check(c, strings, refs, depth + 1)) return false;
      return true;
    case kObject: {
      if (!c.Count(v)) return false;
      // An object with one member may be a reference. It is read with a copy of the cursor: if key
      // and value fit, the copy becomes the position; if not, the loop below starts again from the
      // first member.
      if (v == 1) {
        Cursor peek = c;
        std::uint8_t valueTag = 0;
        std::uint64_t id = 0;
        if (peek.Index(strings.size(), index) && strings[index] == "ref" && peek.Byte(valueTag) &&
            (valueTag == kInt || valueTag == kUint) && peek.Varint(id)) {
          // The two whole-number tags store their value differently, so the id is undone according
          // to its tag.
          refs.push_back(static_cast<int>(valueTag == kInt ? UnZigZag(id) : static_cast<std::int64_t>(id)));
          c = peek;
          return true;
        }
      }
      for (std::uint64_t k = 0; k < v; ++k)
        if (!c.Index(strings.size(), index) || !Check(c, strings, refs, depth + 1)) return false;
      return true;
    }
    default:
      return false;
  }
}

// Decodes a value that Check passed.
nlohmann::json Decode(Cursor& c, const std::vector<std::string>& strings) {
  std::uint8_t tag = 0;
  // Read results are not tested here: the bytes were either written by Encode or went through
  // Check, so the reads cannot run out.
  c.Byte(tag);
  std::uint64_t v = 0;
  std::uint32_t index = 0;
  switch (tag) {
    case kFalse:
      return false;
    case kTrue:
      return true;
    case kInt:
      c.Varint(v);
      return static_cast<std::int64_t>(UnZigZag(v));
    case kUint:
      c.Varint(v);
      return static_cast<std::uint64_t>(v);
    case kFloat:
      c.Bits(8, v);
      return std::bit_cast<double>(v);
    case kString:
      c.Index(strings.size(), index);
      return strings[index];
    case kArray: {
      c.Varint(v);
      nlohmann::json out(nlohmann::json::value_t::array);
      // Filled through the underlying array so the known count can be reserved first.
      auto& items = *out.get_ptr<nlohmann::json::array_t*>();
      items.reserve(static_cast<std::size_t>(v));
      for (std::uint64_t k = 0; k < v; ++k) items.push_back(Decode(c, strings));
      return out;
    }
    case kObject: {
      c.Varint(v);
      nlohmann::json out(nlohmann::json::value_t::object);
      auto& members = *out.get_ptr<nlohmann::json::object_t*>();
      for (std::uint64_t k = 0; k < v; ++k) {
        c.Index(strings.size(), index);
        // Encode wrote the keys in sorted order, so hinting at the end makes each insert cheap.
        // The hint affects speed only; keys in another order would still land correctly.
        members.emplace_hint(members.end(), strings[index], Decode(c, strings));
      }
      return out;
    }
    // kNull arrives here; a tag outside the enum does not get past Check.
    default:
      return nullptr;
  }
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  // Binary mode, so the size found by seeking matches the bytes read on platforms that translate
  // line ends.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(bytes.data(), size);
  // A short read counts as a failure. An empty file is no failure and gives an empty string.
  if (!in) return std::nullopt;
  return bytes;
}

}  // namespace

// The generated folder comes first, so a template there hides one of the same name under the
// assets root.
std::vector<std::string> Blueprint::DefaultSearchPath() {
  return {DOORSNAKE_GENERATED_DIR, Assets::Root() + "/templates"};
}

// An empty list goes back to the default path. The cache is dropped because a name may now lead to
// a different file.
void Blueprint::SetSearchPath(std::vector<std::string> directories) {
  if (directories.empty())
    S().searchPath.reset();
  else
    S().searchPath = std::move(directories);
  S().cache.clear();
}

// Not a plain getter: when the default path is in use and the assets root has moved, it rebuilds
// the path and empties the cache.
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

// The next Load of this name goes back to the files; holders of the old template keep it.
void Blueprint::Forget(std::string_view name) {
  Store& s = S();
  if (auto it = s.cache.find(name); it != s.cache.end()) s.cache.erase(it);
}

std::shared_ptr<const Blueprint> Blueprint::Parse(const nlohmann::json& document, std::string path,
                                                  std::string* error) {
  return ParseText(document, std::move(path), error);
}

// Goes through the nodes in file order, checking and packing each one, and leaves references for a
// second pass because they may point forwards. Returns a non-const template so that Load can still
// set the source file on it. On failure the half-built template is simply dropped.
std::shared_ptr<Blueprint> Blueprint::ParseText(const nlohmann::json& document, std::string path, std::string* error) {
  const Failure fail(path, error);
  if (!document.is_object() || !document.contains("nodes") || !document["nodes"].is_array() ||
      document["nodes"].empty())
    return fail("expected {\"nodes\": [...]} with at least the root node");

  auto bp = std::make_shared<Blueprint>();
  // Copied rather than moved, because `fail` still refers to `path`.
  bp->path_ = path;
  Interner strings(bp->strings_);
  // Nodes and components share one set of ids, since a {"ref": id} does not say which of the two
  // it means.
  std::set<int> ids;
  std::unordered_map<int, int> nodeIndex;  // node id -> index
  std::set<int> componentIds;
  std::vector<const nlohmann::json*> fieldsOf;  // per component, for the reference check
  const nlohmann::json& nodes = document["nodes"];
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const nlohmann::json& j = nodes[i];
    const std::string where = "node #" + std::to_string(i);
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer())
      return fail(where + ": expected an object with an integer \"id\"");
    PackedNode n;
    n.id = j["id"].get<int>();
    const std::string at = "node " + std::to_string(n.id);
    if (!ids.insert(n.id).second) return fail(at + ": the id is used twice");
    std::string name, tag;
    if (j.contains("name")) {
      if (!j["name"].is_string()) return fail(at + ": \"name\" must be a text");
      name = j["name"].get<std::string>();
    }
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) return fail(at + ": \"tag\" must be a text");
      tag = j["tag"].get<std::string>();
    }
    n.name = strings.Of(name);
    n.tag = strings.Of(tag);
    if (j.contains("layer")) {
      if (j["layer"].is_string()) {
        // Names become numbers here, so the packed node carries only the number and copies need no
        // lookup.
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
    // A missing parent and an explicit null both arrive as null, and the root may have either.
    const nlohmann::json parent = j.value("parent", nlohmann::json());
    if (i == 0) {
      if (!parent.is_null()) return fail(at + ": the first node is the root and has no parent");
    } else {
      if (!parent.is_number_integer()) return fail(at + ": every node after the root needs a parent");
      // Only nodes already handled can be found, which rules out cycles and lets Instantiate
      // create parents before children.
      auto p = nodeIndex.find(parent.get<int>());
      if (p == nodeIndex.end())
        return fail(at + ": parent " + std::to_string(parent.get<int>()) + " is not a node listed before it");
      // Stored as an index into the node array, not as the id from the file: a parent with id 70
      // listed third becomes 2.
      n.parent = p->second;
    }
    // A node's components lie next to each other in the shared array, so a start and a count
    // describe them.
    n.firstComponent = static_cast<std::uint32_t>(bp->components_.size());
    if (j.contains("components")) {
      if (!j["components"].is_array()) return fail(at + ": \"components\" must be a list");
      for (const nlohmann::json& c : j["components"]) {
        if (!c.is_object() || !c.contains("id") || !c["id"].is_number_integer())
          return fail(at + ": a component needs an integer \"id\"");
        PackedComponent r;
        r.id = c["id"].get<int>();
        const std::string cat = "component " + std::to_string(r.id);
        if (!ids.insert(r.id).second) return fail(cat + ": the id is used twice");
        if (!c.contains("type") || !c["type"].is_string() || c["type"].get<std::string>().empty())
          return fail(cat + ": needs a \"type\"");
        r.type = strings.Of(c["type"].get<std::string>());
        r.node = static_cast<std::uint32_t>(i);
        // Static, because its address goes into `fieldsOf` and is used after this loop.
        static const nlohmann::json kNoFields = nlohmann::json::object();
        const nlohmann::json* fields = &kNoFields;
        if (c.contains("fields")) {
          if (!c["fields"].is_object()) return fail(cat + ": \"fields\" must be an object");
          fields = &c["fields"];
        }
        // Fields of the whole template go into one string; each component remembers its begin and
        // end in it.
        r.fieldsBegin = static_cast<std::uint32_t>(bp->fields_.size());
        if (!Encode(*fields, strings, bp->fields_)) return fail(cat + ": \"fields\" are nested too deeply");
        r.fieldsEnd = static_cast<std::uint32_t>(bp->fields_.size());
        componentIds.insert(r.id);
        fieldsOf.push_back(fields);
        bp->components_.push_back(r);
      }
    }
    n.componentCount = static_cast<std::uint32_t>(bp->components_.size()) - n.firstComponent;
    // Entered only after the node's own parent was looked up, so a node cannot name itself as
    // parent.
    nodeIndex[n.id] = static_cast<int>(i);
    bp->nodes_.push_back(n);
  }
  // References are checked once here, so a copy never meets an id the file lacks.
  for (std::size_t k = 0; k < bp->components_.size(); ++k) {
    std::vector<int> refs;
    CollectRefs(*fieldsOf[k], refs);
    for (int id : refs)
      if (!ids.count(id))
        return fail("component " + std::to_string(bp->components_[k].id) + " (" + bp->ComponentType(k) +
                    "): reference to " + std::to_string(id) + ", which the template does not have");
  }
  if (document.contains("element")) {
    const nlohmann::json& e = document["element"];
    // Checked against component ids only; a node's id is refused even though it is in `ids`.
    if (!e.is_number_integer() || !componentIds.count(e.get<int>()))
      return fail("\"element\" must be the id of one of its components");
    bp->element_ = e.get<int>();
  }
  // Keeps the other top-level keys, "element" among them, so document() can rebuild the file from
  // a pack.
  nlohmann::json extra = nlohmann::json::object();
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "nodes") extra[it.key()] = it.value();
  if (!Encode(extra, strings, bp->extra_)) return fail("the document is nested too deeply");
  // Comes last because it decodes from the finished component and string tables.
  bp->Finish();
  return bp;
}

void Blueprint::Finish() {
  // An element id of 0 stands for none. Otherwise the record is decoded once here, so Element()
  // can hand out a pointer that stays valid as long as the template.
  if (!element_) return;
  for (std::size_t k = 0; k < components_.size(); ++k)
    if (components_[k].id == element_) {
      elementRecord_ =
          std::make_unique<const ComponentRecord>(ComponentRecord{ComponentType(k), element_, ComponentFields(k)});
      return;
    }
}

// Decodes afresh at every call and returns a new value; callers that need it more than once should
// keep it.
nlohmann::json Blueprint::ComponentFields(std::size_t i) const {
  const PackedComponent& r = components_[i];
  Cursor c(std::string_view(fields_).substr(r.fieldsBegin, r.fieldsEnd - r.fieldsBegin));
  return Decode(c, strings_);
}

// Writes the parts in the order Unpack reads them, so the two have to change together. Positions
// that follow from the order, such as firstComponent or fieldsBegin, are not written; Unpack works
// them out again.
std::string Blueprint::Pack() const {
  std::string out(kPackMagic, sizeof kPackMagic);
  PutBits(out, kPackVersion, 4);
  PutVarint(out, strings_.size());
  for (const std::string& text : strings_) {
    PutVarint(out, text.size());
    out += text;
  }
  PutVarint(out, nodes_.size());
  for (const PackedNode& n : nodes_) {
    PutVarint(out, ZigZag(n.id));
    // Shifted by one so that -1, no parent, fits an unsigned number: it is written as 0, and index
    // 4 as 5.
    PutVarint(out, static_cast<std::uint64_t>(n.parent + 1));
    PutVarint(out, n.name);
    PutVarint(out, n.tag);
    PutVarint(out, static_cast<std::uint64_t>(n.layer));
    out.push_back(n.active ? 1 : 0);
    for (const Vec3& v : {n.position, n.rotation, n.scale}) {
      PutFloat(out, v.x);
      PutFloat(out, v.y);
      PutFloat(out, v.z);
    }
    PutVarint(out, n.componentCount);
    for (std::uint32_t k = n.firstComponent; k < n.firstComponent + n.componentCount; ++k) {
      const PackedComponent& r = components_[k];
      PutVarint(out, ZigZag(r.id));
      PutVarint(out, r.type);
      PutVarint(out, r.fieldsEnd - r.fieldsBegin);
      // Copied as they are: the string indices inside stay right because the same string table is
      // written at the front.
      out.append(fields_, r.fieldsBegin, r.fieldsEnd - r.fieldsBegin);
    }
  }
  PutVarint(out, ZigZag(element_));
  PutVarint(out, extra_.size());
  out += extra_;
  return out;
}

// Repeats ParseText's checks on ids, parents, references and the element, so a template gives the
// same guarantees whichever way it was read. The result holds copies, so `bytes` may go away
// afterwards.
std::shared_ptr<const Blueprint> Blueprint::Unpack(std::string_view bytes, std::string path, std::string* error) {
  const Failure fail(path, error);
  auto cut = [&] { return fail("not a whole packed template"); };
  Cursor c(bytes);
  std::uint64_t v = 0;
  // Eight bytes are the four of the magic and the four of the version.
  if (bytes.size() < 8 || bytes.substr(0, 4) != std::string_view(kPackMagic, 4)) return fail("not a packed template");
  c = Cursor(bytes.substr(4));
  if (!c.Bits(4, v) || v != kPackVersion) return fail("packed by another version of the room builder");
  auto bp = std::make_shared<Blueprint>();
  bp->path_ = path;
  if (!c.Count(v)) return cut();
  bp->strings_.reserve(static_cast<std::size_t>(v));
  for (std::uint64_t k = 0; k < v; ++k) {
    std::string_view text;
    if (!c.Text(text)) return cut();
    bp->strings_.emplace_back(text);
  }
  const std::size_t nStrings = bp->strings_.size();
  std::set<int> ids, componentIds;
  std::vector<std::vector<int>> refsOf;
  std::uint64_t nodeCount = 0;
  // Instantiate treats node 0 as the root, so a template without nodes is refused.
  if (!c.Count(nodeCount) || nodeCount == 0) return fail("expected at least the root node");
  for (std::uint64_t i = 0; i < nodeCount; ++i) {
    PackedNode n;
    std::uint64_t parent = 0, layer = 0, components = 0;
    std::uint8_t active = 0;
    if (!c.Varint(v)) return cut();
    n.id = static_cast<int>(UnZigZag(v));
    if (!ids.insert(n.id).second) return fail("node " + std::to_string(n.id) + ": the id is used twice");
    if (!c.Varint(parent) || !c.Index(nStrings, n.name) || !c.Index(nStrings, n.tag) || !c.Varint(layer) ||
        !c.Byte(active))
      return cut();
    // Parents are stored plus one: the root must have 0 and node i a value from 1 to i. For node 3
    // that allows 1, 2 and 3, the indices 0 to 2, so a parent again comes before its children.
    if ((i == 0) != (parent == 0) || parent > i) return fail("node " + std::to_string(n.id) + ": a bad parent");
    if (layer > 31 || active > 1) return fail("node " + std::to_string(n.id) + ": a bad layer or active flag");
    n.parent = static_cast<int>(parent) - 1;
    n.layer = static_cast<int>(layer);
    n.active = active != 0;
    for (Vec3* out : {&n.position, &n.rotation, &n.scale})
      if (!c.Float(out->x) || !c.Float(out->y) || !c.Float(out->z)) return cut();
    if (!c.Count(components)) return cut();
    n.firstComponent = static_cast<std::uint32_t>(bp->components_.size());
    n.componentCount = static_cast<std::uint32_t>(components);
    for (std::uint64_t k = 0; k < components; ++k) {
      PackedComponent r;
      std::string_view fields;
      if (!c.Varint(v) || !c.Index(nStrings, r.type) || !c.Text(fields)) return cut();
      r.id = static_cast<int>(UnZigZag(v));
      if (!ids.insert(r.id).second) return fail("component " + std::to_string(r.id) + ": the id is used twice");
      if (bp->strings_[r.type].empty()) return fail("component " + std::to_string(r.id) + ": needs a \"type\"");
      // A separate cursor confines the check to this component's own bytes.
      Cursor f(fields);
      std::vector<int> refs;
      // Check accepts any kind of value, so the first byte is tested for an object as well. Bytes
      // left over mean the stored length and the value disagree.
      if (fields.empty() || static_cast<std::uint8_t>(fields[0]) != kObject || !Check(f, bp->strings_, refs) ||
          f.left() != 0)
        return fail("component " + std::to_string(r.id) + ": its fields are not whole");
      r.node = static_cast<std::uint32_t>(i);
      r.fieldsBegin = static_cast<std::uint32_t>(bp->fields_.size());
      bp->fields_.append(fields);
      r.fieldsEnd = static_cast<std::uint32_t>(bp->fields_.size());
      componentIds.insert(r.id);
      refsOf.push_back(std::move(refs));
      bp->components_.push_back(r);
    }
    bp->nodes_.push_back(n);
  }
  // Waits until the last node is read, because a reference may name something further on.
  for (std::size_t k = 0; k < refsOf.size(); ++k)
    for (int id : refsOf[k])
      if (!ids.count(id))
        return fail("component " + std::to_string(bp->components_[k].id) + " (" + bp->ComponentType(k) +
                    "): reference to " + std::to_string(id) + ", which the template does not have");
  std::string_view extra;
  if (!c.Varint(v) || !c.Text(extra)) return cut();
  bp->element_ = static_cast<int>(UnZigZag(v));
  if (bp->element_ && !componentIds.count(bp->element_))
    return fail("\"element\" must be the id of one of its components");
  Cursor e(extra);
  std::vector<int> ignored;
  // References in the extra data are not looked up, just as ParseText does not look them up.
  // Nothing may follow this part, hence the test on `c` too.
  if (extra.empty() || static_cast<std::uint8_t>(extra[0]) != kObject || !Check(e, bp->strings_, ignored) ||
      e.left() != 0 || c.left() != 0)
    return cut();
  bp->extra_ = std::string(extra);
  bp->Finish();
  return bp;
}

// Tries the cache, then the search path in order. Only successful loads are cached, so a missing
// or broken file is tried again at the next call.
std::shared_ptr<const Blueprint> Blueprint::Load(std::string_view name) {
  Store& s = S();
  // Has to come before the cache lookup: it may empty the cache when the assets root has moved.
  const std::vector<std::string>& searchPath = SearchPath();
  if (auto it = s.cache.find(name); it != s.cache.end()) return it->second;
  if (!Assets::IsValidPath(name)) {
    Log::Error("Refused object template path '" + std::string(name) + "'");
    return nullptr;
  }
  auto fromText = [&](const std::filesystem::path& file) -> std::shared_ptr<const Blueprint> {
    const std::optional<std::string> text = ReadFile(file);
    const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || doc.is_discarded()) {
      Log::Error(file.string() + ": not a JSON document");
      return nullptr;
    }
    std::string error;
    std::shared_ptr<Blueprint> bp = ParseText(doc, file.string(), &error);
    if (!bp) {
      Log::Error(error);
      return nullptr;
    }
    // Set only for text files; document() then reads that file again instead of rebuilding it from
    // packed data.
    bp->sourceFile_ = file.string();
    s.cache.emplace(std::string(name), bp);
    return bp;
  };
  // Within a directory .json wins, then a current pack, then .room. A text file that fails to
  // parse ends the search with nullptr; a pack that fails falls back to the .room beside it or,
  // without one, to the next directory.
  for (const std::string& dir : searchPath) {
    // The error_code overloads make an unreadable path count as "no such file" instead of
    // throwing.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::path(dir) / std::string(name);
    const std::filesystem::path json = base.string() + ".json", pack = base.string() + kPackExtension,
                                room = base.string() + ".room";
    if (std::filesystem::is_regular_file(json, ec)) return fromText(json);
    const bool hasRoom = std::filesystem::is_regular_file(room, ec);
    if (std::filesystem::is_regular_file(pack, ec)) {
      std::error_code packTime, roomTime;
      // A pack older than the text beside it was not made from it.
      const bool current = !hasRoom || std::filesystem::last_write_time(pack, packTime) >=
                                           std::filesystem::last_write_time(room, roomTime);
      // If either time cannot be read, the pack's age is unknown and it is passed over.
      if (current && !packTime && !roomTime) {
        const std::optional<std::string> bytes = ReadFile(pack);
        std::string error = pack.string() + ": cannot be read";
        std::shared_ptr<const Blueprint> bp = bytes ? Unpack(*bytes, pack.string(), &error) : nullptr;
        if (bp) {
          s.cache.emplace(std::string(name), bp);
          return bp;
        }
        Log::Error(error + (hasRoom ? "; reading the text file beside it" : ""));
      }
    }
    if (hasRoom) return fromText(room);
  }
  Log::Debug("no object template file named " + std::string(name));
  return nullptr;
}

void Blueprint::Install(Engine& engine) {
  // insert() reports whether the id was new, so a second call for the same engine adds no second
  // resolver.
  if (!S().installedEngines.insert(engine.Id()).second) return;
  engine.AddTemplateResolver([](std::string_view name) -> std::optional<TemplateBuilder> {
    std::shared_ptr<const Blueprint> bp = Load(name);
    if (!bp) return std::nullopt;
    // The builder holds its own shared_ptr, so it still works after the cache is cleared or the
    // name forgotten.
    return TemplateBuilder([bp](Object& root) { bp->Instantiate(root); });
  });
}

// Unpacks the nodes into their readable form at the first call and keeps them, so the returned
// reference stays valid as long as the template. Instantiate works from the packed arrays and does
// not pay for this.
const std::vector<Blueprint::Node>& Blueprint::nodes() const {
  if (view_) return *view_;
  auto view = std::make_unique<std::vector<Node>>();
  view->reserve(nodes_.size());
  for (const PackedNode& p : nodes_) {
    Node n;
    n.id = p.id;
    n.parent = p.parent;
    n.name = strings_[p.name];
    n.tag = strings_[p.tag];
    n.layer = p.layer;
    n.active = p.active;
    n.position = p.position;
    n.rotation = p.rotation;
    n.scale = p.scale;
    for (std::uint32_t k = p.firstComponent; k < p.firstComponent + p.componentCount; ++k)
      n.components.push_back({ComponentType(k), components_[k].id, ComponentFields(k)});
    view->push_back(std::move(n));
  }
  view_ = std::move(view);
  return *view_;
}

// Prefers the source file, which keeps what packing changes, such as layers given by name. The
// file is read at the first call, not at load time. Without a readable source, the document is put
// together from the packed data, with defaults written out.
const nlohmann::json& Blueprint::document() const {
  if (document_) return *document_;
  if (!sourceFile_.empty()) {
    const std::optional<std::string> text = ReadFile(sourceFile_);
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (doc.is_object()) {
      document_ = std::make_unique<const nlohmann::json>(std::move(doc));
      return *document_;
    }
  }
  // Everything but "nodes", which is added back below.
  Cursor e(extra_);
  nlohmann::json doc = Decode(e, strings_);
  nlohmann::json list = nlohmann::json::array();
  for (const Node& n : nodes()) {
    nlohmann::json components = nlohmann::json::array();
    for (const ComponentRecord& r : n.components)
      components.push_back({{"type", r.type}, {"id", r.id}, {"fields", r.fields}});
    // The parent index is turned back into the id of that node.
    list.push_back({{"id", n.id},
                    {"name", n.name},
                    {"tag", n.tag},
                    {"layer", n.layer},
                    {"active", n.active},
                    {"parent", n.parent < 0 ? nlohmann::json() : nlohmann::json(nodes_[n.parent].id)},
                    {"position", {n.position.x, n.position.y, n.position.z}},
                    {"rotation", {n.rotation.x, n.rotation.y, n.rotation.z}},
                    {"scale", {n.scale.x, n.scale.y, n.scale.z}},
                    {"components", std::move(components)}});
  }
  doc["nodes"] = std::move(list);
  document_ = std::make_unique<const nlohmann::json>(std::move(doc));
  return *document_;
}

const Blueprint::ComponentRecord* Blueprint::Element() const { return elementRecord_.get(); }

// Null for an id that is no component of this template. A match builds the nodes() view if it does
// not exist yet.
const Blueprint::Node* Blueprint::NodeOfComponent(int componentId) const {
  for (const PackedComponent& r : components_)
    if (r.id == componentId) return &nodes()[r.node];
  return nullptr;
}

// Builds one copy in four passes: objects, components, fields, then active flags. The given root
// stands in for node 0 and the rest are created under it.
void Blueprint::Instantiate(Object& root) const {
  Engine& engine = Engine::Current();
  CopyRefs refs;
  // Indexed like `nodes_`. A parent has a lower index than its children, so its entry is already
  // filled when a child needs it.
  std::vector<Object*> objects(nodes_.size(), nullptr);
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const PackedNode& n = nodes_[i];
    Object* o =
        i == 0 ? &root : engine.CreateObject(strings_[n.name], objects[static_cast<std::size_t>(n.parent)]).get();
    o->SetTag(strings_[n.tag]);
    o->SetLayer(n.layer);
    Transform& t = o->transform();
    // The root stays where the caller put it; its rotation and scale do come from the template.
    if (i != 0) t.SetLocalPosition(n.position);
    t.SetLocalEulerAngles(n.rotation);
    t.SetLocalScale(n.scale);
    objects[i] = o;
    refs.Set(n.id, o);
  }
  // All components first, then their fields, so references may point forwards.
  struct Made {
    const ComponentFactoryBase* factory;
    Component* component;
    std::size_t record;
  };
  std::vector<Made> made;
  made.reserve(components_.size());
  for (std::size_t k = 0; k < components_.size(); ++k) {
    const PackedComponent& r = components_[k];
    const std::string& type = strings_[r.type];
    const ComponentFactoryBase* f = ComponentFactories::Find(type);
    if (!f) {
      // Entered as known but empty, so references to it read as none instead of being reported as
      // a wrong id.
      refs.Set(r.id, nullptr);
      // One warning per type name, however many templates and copies use it.
      if (S().warnedTypes.insert(type).second)
        Log::Warning("Object template " + path_ + ": no component type '" + type +
                     "' is registered; copies leave it out");
      continue;
    }
    Component& c = f->Add(*objects[r.node]);
    refs.Set(r.id, &c);
    made.push_back({f, &c, k});
  }
  for (const Made& m : made) {
    const PackedComponent& r = components_[m.record];
    // A named local, because the reader keeps a reference to it.
    const nlohmann::json fields = ComponentFields(m.record);
    const FieldReader reader(fields, path_ + " component " + std::to_string(r.id) + " (" + strings_[r.type] + ")",
                             &refs);
    m.factory->Read(*m.component, reader);
    // Handled here for all component types. A missing "enabled" leaves the component as its
    // factory made it, and so does a value that is not a boolean, after a report.
    bool enabled = true;
    reader.Read("enabled", enabled);
    if (!enabled) m.component->SetEnabled(false);
  }
  // Comes last, so components are added and their fields read before the template's inactive flags
  // take effect.
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (!nodes_[i].active) objects[i]->SetActive(false);
}

}  // namespace plat
