// Object templates from files: every copy gets its own field values and references remapped to its own
// objects, unknown component types are left out, malformed files are refused with their fault, and
// template names resolve to files on the search path (checked like asset paths, parsed once).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Blueprint.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Engine.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// A component with every kind of field a template can hold.
class BlueprintProbe : public Component {
 public:
  int value = 0;
  std::string label;
  Ref<Object> target;
  Ref<BlueprintProbe> peer;
  std::vector<Ref<BlueprintProbe>> group;
  // Typed as the base Component because the test that uses it points at a component of an
  // unregistered type, for which there is no class to name.
  Ref<Component> missing;
  // Records what value held when OnCreate ran: -1 means the creation step has not happened, 0
  // would mean it ran before the fields were read, and the file's own number (5 for the root in
  // kTwoProbes) means the order was right.
  int valueAtCreate = -1;
  void ReadFields(const FieldReader& r) {
    r.Read("value", value);
    r.Read("label", label);
    r.ReadRef("target", target);
    r.ReadRef("peer", peer);
    r.ReadRefs("group", group);
    r.ReadRef("missing", missing);
  }
  void OnCreate() override { valueAtCreate = value; }
};

// Throws on text that is not JSON at all, so the documents passed here must be well-formed; the
// faults these tests look for lie in the structure that Blueprint::Parse checks afterwards.
nlohmann::json Doc(const std::string& text) { return nlohmann::json::parse(text); }

// Root (probe 2) <- child "Child" (probe 11) <- grandchild "Leaf"; references point both ways and
// forwards in the file.
const char* kTwoProbes = R"({
  "element": 2,
  "nodes": [
    {"id": 1, "name": "Root", "tag": "Thing", "layer": 3, "components": [
      {"type": "BlueprintProbe", "id": 2, "fields": {"value": 5, "label": "root", "target": {"ref": 10},
                                              "peer": {"ref": 11}, "group": [{"ref": 2}, {"ref": 11}, null]}}]},
    {"id": 10, "name": "Child", "parent": 1, "position": [1, 2, 0], "rotation": [0, 0, 90], "scale": [2, 2, 1],
     "components": [
      {"type": "BlueprintProbe", "id": 11, "fields": {"value": 7, "peer": {"ref": 2}, "target": {"ref": 1}}}]},
    {"id": 20, "name": "Leaf", "parent": 10, "active": false, "components": [
      {"type": "BlueprintProbe", "id": 21, "fields": {"value": 9}}]}
  ]
})";

// Gives each test its own engine and its own scratch directory as the template search path. The
// search path and the component factories are static, shared by the whole process, which is why
// TearDown has to undo the path; templates registered with the engine go away with the fixture.
class BlueprintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name given here is what the "type" entries in the documents must match; an entry with no
    // match is left out of the copy.
    ComponentFactories::Register<BlueprintProbe>("BlueprintProbe");
    // The process id and the test name together keep tests that run at the same time, in one build
    // tree or several, from writing into each other's files.
    dir = fs::temp_directory_path() / ("doorsnake-blueprint-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    Blueprint::SetSearchPath({dir.string()});
    // Connects the engine's template lookup to the files, so that engine.LoadTemplate finds a name
    // on the search path even though no code registered it.
    Blueprint::Install(engine);
  }
  void TearDown() override {
    // The path is cleared before the directory goes, so the next test in this process cannot
    // search a directory that no longer exists.
    Blueprint::SetSearchPath({});
    fs::remove_all(dir);
  }
  // Replaces a file that already exists, which the caching tests rely on to change a template on
  // disk. The stream is a temporary, so the file is flushed and closed when the statement ends and
  // a load right after it sees the full text.
  void WriteFile(const std::string& relative, const std::string& text) {
    fs::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative) << text;
  }
  // Spawns a copy of an in-memory document through a code-registered template.
  ObjectRef SpawnDoc(const std::string& text, const std::string& name = "probe") {
    std::string error;
    std::shared_ptr<const Blueprint> bp = Blueprint::Parse(Doc(text), name, &error);
    EXPECT_TRUE(bp) << error;
    // EXPECT_TRUE only records the failure and carries on, and the ASSERT macros cannot be used in
    // a function that returns a value, so a failed parse has to leave here by hand. Callers then
    // stop at their own ASSERT on the empty reference.
    if (!bp) return {};
    // The lambda holds a shared_ptr, so the parsed template lives as long as its registration. The
    // name stays registered after this returns, and tests make further copies by loading it again.
    engine.RegisterTemplate(name, [bp](Object& root) { bp->Instantiate(root); });
    return engine.Spawn(engine.LoadTemplate(name));
  }
  // Accepts null so that the result of FindChild or of a spawn can be passed straight in. It then
  // returns null itself, so a caller that has not checked must not dereference the result.
  static BlueprintProbe* ProbeOf(Object* o) { return o ? o->GetComponent<BlueprintProbe>() : nullptr; }

  Engine engine;
  fs::path dir;
};

TEST_F(BlueprintTest, EveryCopyGetsItsOwnValuesAndReferencesIntoItself) {
  ObjectRef a = SpawnDoc(kTwoProbes);
  // The second copy comes from the same parsed template as the first, so references resolved into
  // shared data instead of per copy would show up as one copy pointing into the other.
  ObjectRef b = engine.Spawn(engine.LoadTemplate("probe"));
  ASSERT_TRUE(a && b);
  for (ObjectRef copy : {a, b}) {
    BlueprintProbe* root = ProbeOf(copy.get());
    Object* child = copy->FindChild("Child");
    ASSERT_TRUE(root && child);
    BlueprintProbe* childProbe = ProbeOf(child);
    EXPECT_EQ(root->value, 5);
    EXPECT_EQ(root->label, "root");
    EXPECT_EQ(root->target.get(), child) << "a node reference names this copy's node";
    EXPECT_EQ(root->peer.get(), childProbe) << "a forward component reference names this copy's component";
    EXPECT_EQ(childProbe->peer.get(), root);
    EXPECT_EQ(childProbe->target.get(), copy.get()) << "the root node is the copy's root object";
    // The list in the file is component 2, component 11, null, so it must come back with three
    // entries, the first being the root probe itself.
    ASSERT_EQ(root->group.size(), 3u);
    EXPECT_EQ(root->group[0].get(), root);
    EXPECT_EQ(root->group[1].get(), childProbe);
    EXPECT_TRUE(root->group[2].IsEmpty()) << "null keeps its place in a list";
    EXPECT_EQ(root->valueAtCreate, 5) << "fields are read before the creation steps";
  }
  // Guards against both copies sharing one child: the first copy's peer must not be the probe on
  // the second copy's child.
  EXPECT_NE(ProbeOf(a.get())->peer.get(), ProbeOf(b->FindChild("Child")));

  // Values are copies: changing one copy changes neither the others nor later ones.
  ProbeOf(a.get())->value = 99;
  // Spawned after the first copy was changed to 99, so reading 5 here shows that the change did
  // not reach the template either.
  ObjectRef c = engine.Spawn(engine.LoadTemplate("probe"));
  EXPECT_EQ(ProbeOf(b.get())->value, 5);
  EXPECT_EQ(ProbeOf(c.get())->value, 5);
}

TEST_F(BlueprintTest, NodesKeepTheirTransformTagLayerAndActiveFlag) {
  ObjectRef copy = SpawnDoc(kTwoProbes);
  ASSERT_TRUE(copy);
  // The copy is named after the template, "probe", and not after the root node, which the file
  // calls "Root".
  EXPECT_EQ(copy->name(), "probe(Clone)");
  EXPECT_EQ(copy->tag(), "Thing");
  EXPECT_EQ(copy->layer(), 3);
  Object* child = copy->FindChild("Child");
  ASSERT_TRUE(child);
  EXPECT_EQ(child->transform().localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(child->transform().localEulerAngles(), (Vec3{0, 0, 90}));
  EXPECT_EQ(child->transform().localScale(), (Vec3{2, 2, 1}));
  Object* leaf = child->FindChild("Leaf");
  ASSERT_TRUE(leaf);
  EXPECT_FALSE(leaf->activeSelf());
  BlueprintProbe* leafProbe = leaf->GetComponent<BlueprintProbe>();
  EXPECT_FALSE(leafProbe->HasCreated()) << "an inactive node's components wait for its activation";
  EXPECT_EQ(leafProbe->value, 9) << "its fields are already read";
  // Activation is what runs the delayed creation step. It finds value already at 9, so
  // valueAtCreate becomes 9 and not the default 0.
  leaf->SetActive(true);
  EXPECT_TRUE(leafProbe->HasCreated());
  EXPECT_EQ(leafProbe->valueAtCreate, 9);
}

TEST_F(BlueprintTest, UnregisteredTypesAreLeftOutWithOneWarningPerType) {
  // Must exist before the document is parsed and spawned, so that it catches a warning from either
  // step.
  LogCapture log;
  const char* doc = R"({"nodes": [{"id": 1, "name": "R", "components": [
      {"type": "NotYetWrittenBehaviour", "id": 2, "fields": {"x": 1}},
      {"type": "BlueprintProbe", "id": 3, "fields": {"value": 4, "missing": {"ref": 2}}}]}]})";
  ObjectRef a = SpawnDoc(doc, "later");
  // A second copy meets the same unknown type again; the count below must still be one.
  ObjectRef b = engine.Spawn(engine.LoadTemplate("later"));
  ASSERT_TRUE(a && b);
  // The file lists two components, and only the registered one is attached.
  EXPECT_EQ(a->components().size(), 1u);
  EXPECT_EQ(ProbeOf(a.get())->value, 4);
  EXPECT_TRUE(ProbeOf(a.get())->missing.IsEmpty()) << "a reference to a left-out component reads as none";
  std::size_t warnings = 0;
  // Counts only the lines that name the unknown type, so other log output cannot change the
  // result.
  for (const auto& line : log.lines())
    if (line.text.find("NotYetWrittenBehaviour") != std::string::npos) {
      ++warnings;
      EXPECT_EQ(line.level, LogLevel::Warning);
    }
  EXPECT_EQ(warnings, 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Each document is valid JSON with one structural fault. The component type "A" is never
// registered here, yet its faults are still reported, so parsing checks structure without needing
// the factories.
TEST_F(BlueprintTest, MalformedDocumentsAreRefusedNamingTheFault) {
  struct Case {
    const char* what;
    const char* doc;
    // A part of the expected message, not all of it; the file name in front is checked separately.
    const char* fault;
  };
  // The cases also pin down the id rules. Nodes and components share one set of ids, so component
  // 1 clashes with node 1. A parent must come earlier in the list, so node 2 may not name node 3.
  // An element must be a component, so 1, the id of a node, is refused.
  const Case cases[] = {
      {"no nodes", R"({"nodes": []})", "at least the root node"},
      {"not an object", R"([1, 2])", "expected {\"nodes\""},
      {"repeated id", R"({"nodes": [{"id": 1, "components": [{"type": "A", "id": 1}]}]})",
       "component 1: the id is used twice"},
      {"parent listed later", R"({"nodes": [{"id": 1}, {"id": 2, "parent": 3}, {"id": 3, "parent": 1}]})",
       "node 2: parent 3 is not a node listed before it"},
      {"second root", R"({"nodes": [{"id": 1}, {"id": 2}]})", "node 2: every node after the root needs a parent"},
      {"root with parent", R"({"nodes": [{"id": 1, "parent": 1}]})", "the first node is the root"},
      {"dangling reference",
       R"({"nodes": [{"id": 1, "components": [{"type": "A", "id": 2, "fields": {"x": [{"ref": 8}]}}]}]})",
       "component 2 (A): reference to 8"},
      {"bad layer", R"({"nodes": [{"id": 1, "layer": 40}]})", "\"layer\" must be a whole number 0..31"},
      {"element not a component", R"({"element": 1, "nodes": [{"id": 1}]})", "\"element\" must be the id"},
      {"component without type", R"({"nodes": [{"id": 1, "components": [{"id": 2}]}]})",
       "component 2: needs a \"type\""},
      {"bad position", R"({"nodes": [{"id": 1, "position": "here"}]})", "\"position\" must be [x, y(, z)]"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a message left from one case cannot satisfy the next.
    std::string error;
    EXPECT_FALSE(Blueprint::Parse(Doc(c.doc), "file.json", &error)) << c.what;
    EXPECT_NE(error.find("file.json: "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(BlueprintTest, NamesResolveToFilesOnTheSearchPathParsedOnce) {
  WriteFile("elements/Thing.json", R"({"nodes": [{"id": 1, "components": [
      {"type": "BlueprintProbe", "id": 2, "fields": {"value": 1}}]}]})");
  // Stored as .room where the other is .json; both are loaded below by a name without its
  // extension.
  WriteFile("rooms/regular/room01_easy.room", R"({"nodes": [{"id": 1, "components": [
      {"type": "BlueprintProbe", "id": 2, "fields": {"value": 2}}]}]})");
  LogCapture log;
  const TemplateRef thing = engine.LoadTemplate("elements/Thing");
  const TemplateRef room = engine.LoadTemplate("rooms/regular/room01_easy");
  ASSERT_TRUE(thing && room);
  EXPECT_EQ(ProbeOf(engine.Spawn(thing).get())->value, 1);
  EXPECT_EQ(ProbeOf(engine.Spawn(room).get())->value, 2);

  // Parsed once: a later change of the file does not reach the cached template.
  const auto first = Blueprint::Load("elements/Thing");
  // The new text has no components at all, so a second parse would give a visibly different
  // template.
  WriteFile("elements/Thing.json", R"({"nodes": [{"id": 1}]})");
  // Compares the pointers, not the contents: the same parsed object must come back.
  EXPECT_EQ(Blueprint::Load("elements/Thing"), first);

  EXPECT_FALSE(engine.LoadTemplate("elements/Nothing"));
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u) << "a missing template is not an error";

  // Covers climbing out of the search path, an absolute path, a backslash, ".." in the middle of a
  // name and a colon as in a drive letter. Each must be refused by the form of the name, whether
  // or not such a file exists.
  for (const char* refused : {"../outside", "/etc/passwd", "a\\b", "rooms/../x", "c:x"}) {
    // Emptied on every turn, since the message from the previous name would otherwise satisfy the
    // check for this one.
    log.Clear();
    EXPECT_FALSE(engine.LoadTemplate(refused)) << refused;
    EXPECT_TRUE(log.ContainsSubstring("Refused object template path")) << refused;
  }

  // The name is fine but the content is not: id 1 is used by both nodes. Unlike a missing file,
  // this must be logged, with the file and the node named.
  WriteFile("broken.json", R"({"nodes": [{"id": 1}, {"id": 1, "parent": 1}]})");
  log.Clear();
  EXPECT_FALSE(engine.LoadTemplate("broken"));
  EXPECT_TRUE(log.ContainsSubstring("broken.json: node 1: the id is used twice"));
}

// A template found as a file can be forgotten, by the engine and by the file cache, and is read
// afresh when next loaded; a template registered in code cannot be forgotten.
TEST_F(BlueprintTest, AForgottenFileTemplateIsReadAgainAndCodeTemplatesStay) {
  WriteFile("rooms/regular/room02_easy.room", R"({"nodes": [{"id": 1, "components": [
      {"type": "BlueprintProbe", "id": 2, "fields": {"value": 1}}]}]})");
  const TemplateRef room = engine.LoadTemplate("rooms/regular/room02_easy");
  ASSERT_TRUE(room);
  EXPECT_EQ(ProbeOf(engine.Spawn(room).get())->value, 1);
  WriteFile("rooms/regular/room02_easy.room", R"({"nodes": [{"id": 1, "components": [
      {"type": "BlueprintProbe", "id": 2, "fields": {"value": 2}}]}]})");
  EXPECT_EQ(ProbeOf(engine.Spawn(room).get())->value, 1) << "kept until forgotten";

  // Two caches hold the template, the engine's by name and Blueprint's by file. Both have to
  // forget it: if Blueprint kept its parse, loading the name again would bring back the old value
  // 1 instead of 2.
  EXPECT_TRUE(engine.ForgetTemplate(room.name()));
  Blueprint::Forget(room.name());
  // The TemplateRef itself stays usable as a name. It spawns nothing while the engine does not
  // know the template, and the same reference works again once the name is loaded.
  EXPECT_FALSE(engine.Spawn(room)) << "gone from the engine until loaded again";
  const auto names = engine.TemplateNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), room.name()), 0);
  ASSERT_TRUE(engine.LoadTemplate(room.name()));
  EXPECT_EQ(ProbeOf(engine.Spawn(room).get())->value, 2) << "read from the file again";
  // Forgetting a name that was never loaded reports false and does no harm.
  EXPECT_FALSE(engine.ForgetTemplate("elements/NeverLoaded"));

  engine.RegisterTemplate("made", [](Object& root) { root.AddComponent<BlueprintProbe>().value = 3; });
  // A template made in code has no file to be read from again, so the engine refuses to drop it
  // and the next line can still spawn it.
  EXPECT_FALSE(engine.ForgetTemplate("made"));
  EXPECT_EQ(ProbeOf(engine.Spawn(engine.LoadTemplate("made")).get())->value, 3);
}

TEST_F(BlueprintTest, EngineComponentsReadTheirFields) {
  const char* doc = R"({"nodes": [{"id": 1, "components": [
      {"type": "SpriteRenderer", "id": 2, "fields": {"sprite": null, "color": "#FF000080", "sortingLayer": "Floor",
                                                     "sortingOrder": -40}},
      {"type": "TriggerArea", "id": 3, "fields": {"box": {"size": [0.8, 0.8], "offset": [0, 0.1]}, "static": true}},
      {"type": "SortingGroup", "id": 4, "fields": {"sortingOrder": 7}}]},
    {"id": 5, "parent": 1, "components": [
      {"type": "TriggerArea", "id": 6, "fields": {"circle": {"radius": 0.3}, "enabled": false}}]}]})";
  ObjectRef copy = SpawnDoc(doc, "parts");
  ASSERT_TRUE(copy);
  auto* sprite = copy->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->sprite(), nullptr);
  // The colour text is read as pairs of hex digits in the order red, green, blue, alpha: FF is
  // 255, 00 is 0 twice, and 80 is 128, about half opaque.
  EXPECT_EQ(sprite->color(), Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(sprite->sortingLayer(), "Floor");
  EXPECT_EQ(sprite->sortingOrder(), -40);
  auto* box = copy->GetComponent<TriggerArea>();
  // The key chooses the shape: "box" carries a size and an offset, while the child's "circle"
  // carries a radius.
  EXPECT_EQ(box->kind(), TriggerArea::Kind::Box);
  // The expected values are float literals because 0.8 has no exact binary form, and a double 0.8
  // would not equal the stored float.
  EXPECT_EQ(box->size(), (Vec2{0.8f, 0.8f}));
  EXPECT_EQ(box->offset(), (Vec2{0, 0.1f}));
  EXPECT_TRUE(box->isStatic());
  // The child node has no name in the file, so it is reached by position rather than by FindChild.
  auto* circle = copy->child(0)->GetComponent<TriggerArea>();
  EXPECT_EQ(circle->kind(), TriggerArea::Kind::Circle);
  EXPECT_EQ(circle->radius(), 0.3f);
  EXPECT_FALSE(circle->enabled());
}

// Needs neither the fixture nor an engine: the reader is built straight from a JSON value, with no
// template whose ids a reference could name.
TEST(FieldReaderRefs, ReferencesOutsideATemplateAreReported) {
  LogCapture log;
  // The doubled braces matter. The library turns a list of string-and-value pairs into an object,
  // so {{"ref", 3}} is {"ref": 3}, while {"ref", 3} alone would be an array of two values.
  const nlohmann::json fields = {{"peer", {{"ref", 3}}}, {"list", 4}};
  const FieldReader r(fields, "data/x.json");
  Ref<Object> peer;
  std::vector<Ref<Object>> list;
  r.ReadRef("peer", peer);
  r.ReadRefs("list", list);
  EXPECT_TRUE(peer.IsEmpty());
  // The reference to 3 is correctly written and is still reported, since there is nothing to look
  // it up in. The list fails for another reason: 4 is not a list at all, so it gets its own
  // message.
  EXPECT_TRUE(log.Contains("data/x.json: field 'peer': references work only inside object templates"));
  EXPECT_TRUE(log.Contains("data/x.json: field 'list': expected a list of {\"ref\": id}"));
}

}  // namespace

// --- The compact form and its files -------------------------------------------------------------

namespace {

// Equal values of the same kinds all the way down (5 read from text is unsigned, -5 signed).
::testing::AssertionResult SameJson(const nlohmann::json& a, const nlohmann::json& b, const std::string& where = "") {
  // The kinds are compared separately because the library's == treats numbers of different kinds
  // as equal, so 1 and 1.0 would pass. A differing value anywhere below already fails here at the
  // outermost level; the recursion is what finds differences of kind deeper down, and "where" then
  // gives their path.
  if (a.type() != b.type() || a.size() != b.size() || a != b)
    return ::testing::AssertionFailure() << where << ": " << a.dump() << " vs " << b.dump();
  // Both sides are known to be equal by now, so every key of a exists in b and the lookup cannot
  // throw; the same holds for the indexes of arrays below.
  if (a.is_object())
    for (auto it = a.begin(); it != a.end(); ++it)
      if (auto r = SameJson(it.value(), b.at(it.key()), where + "." + it.key()); !r) return r;
  if (a.is_array())
    for (std::size_t k = 0; k < a.size(); ++k)
      if (auto r = SameJson(a[k], b[k], where + "[" + std::to_string(k) + "]"); !r) return r;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameNodes(const Blueprint& a, const Blueprint& b) {
  // Checked first because the loop uses one index for both lists. The component counts are
  // compared for the same reason before the inner loop.
  if (a.nodes().size() != b.nodes().size()) return ::testing::AssertionFailure() << "node counts differ";
  for (std::size_t i = 0; i < a.nodes().size(); ++i) {
    const Blueprint::Node &x = a.nodes()[i], &y = b.nodes()[i];
    const std::string at = "node " + std::to_string(x.id);
    if (x.id != y.id || x.parent != y.parent || x.name != y.name || x.tag != y.tag || x.layer != y.layer ||
        x.active != y.active || x.position != y.position || x.rotation != y.rotation || x.scale != y.scale ||
        x.components.size() != y.components.size())
      return ::testing::AssertionFailure() << at << " differs";
    for (std::size_t k = 0; k < x.components.size(); ++k) {
      const auto &p = x.components[k], &q = y.components[k];
      if (p.type != q.type || p.id != q.id) return ::testing::AssertionFailure() << at << " component " << p.id;
      // Fields go through SameJson instead of a plain comparison, so a number that comes back as
      // another kind counts as a difference.
      if (auto r = SameJson(p.fields, q.fields, at + " component " + std::to_string(p.id)); !r) return r;
    }
  }
  return ::testing::AssertionSuccess();
}

// Every kind of value a field can hold, an element and a top-level key of its own.
const char* kEveryValue = R"({
  "element": 3, "hasTileData": true,
  "nodes": [
    {"id": 1, "name": "Root", "tag": "Room", "layer": 7, "components": [
      {"type": "BlueprintProbe", "id": 2, "fields": {"value": -5, "label": "Zürich 你好", "target": {"ref": 4},
        "group": [{"ref": 2}, null, {"ref": 3}], "big": 18446744073709551615, "small": -9223372036854775808,
        "float": 0.1, "negZero": -0.0, "nested": {"a": [[], {}, [true, false, null]], "ref": 7}}},
      {"type": "BlueprintProbe", "id": 3, "fields": {"value": 5, "enabled": false}}]},
    {"id": 4, "name": "Child", "parent": 1, "active": false, "position": [1.5, -2, 0.25], "rotation": [0, 0, -360],
     "scale": [1, 0, -1], "components": [{"type": "Unregistered", "id": 5}]}
  ]
})";

}  // namespace

// Sends one document through text, pack and back, then compares the two templates at each level:
// the node view, the whole JSON document and the single component records.
TEST_F(BlueprintTest, APackGivesBackEveryRecordFieldAndDocumentExactly) {
  std::string error;
  const auto text = Blueprint::Parse(Doc(kEveryValue), "every.json", &error);
  ASSERT_TRUE(text) << error;
  const auto packed = Blueprint::Unpack(text->Pack(), "every.pack", &error);
  ASSERT_TRUE(packed) << error;
  EXPECT_TRUE(SameNodes(*text, *packed));
  EXPECT_TRUE(SameJson(text->document(), packed->document()));
  // The fallback is false, so a pack that dropped this top-level key would fail here.
  EXPECT_EQ(packed->document().value("hasTileData", false), true);
  ASSERT_TRUE(packed->Element());
  EXPECT_EQ(packed->Element()->id, 3);
  // Component 5 sits on the second node. The pointers are compared, so the answer must be the
  // entry in nodes() itself and not a copy of it.
  EXPECT_EQ(packed->NodeOfComponent(5), &packed->nodes()[1]);
  // The records as the game reads them in play, without the node view.
  ASSERT_EQ(packed->ComponentCount(), 3u);
  // Components are indexed across all nodes in file order: 0 is id 2, 1 is id 3, and 2 is id 5 on
  // the child, whose node index is 1. The type name survives packing although no factory knows it.
  EXPECT_EQ(packed->ComponentType(2), "Unregistered");
  EXPECT_EQ(packed->ComponentNode(2), 1u);
  EXPECT_TRUE(SameJson(packed->ComponentFields(0), Doc(kEveryValue)["nodes"][0]["components"][0]["fields"]));
}

// Every room the builder made: its pack reads exactly as its text does.
TEST_F(BlueprintTest, EveryBuiltRoomPackReadsAsItsText) {
  // Counted so that an empty or half-filled directory fails at the end instead of passing with
  // nothing compared.
  std::size_t rooms = 0;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(DOORSNAKE_GENERATED_DIR) / "rooms")) {
    if (e.path().extension() != ".room") continue;
    // The pack is expected beside its text under the same name. If it is absent the read gives no
    // bytes, which Unpack refuses, so a missing pack fails the test too.
    fs::path packFile = e.path();
    packFile.replace_extension(Blueprint::kPackExtension);
    // Opened in binary mode so that no platform changes line endings inside the pack's bytes.
    std::ifstream textIn(e.path(), std::ios::binary), packIn(packFile, std::ios::binary);
    const std::string textBytes{std::istreambuf_iterator<char>(textIn), {}};
    const std::string packBytes{std::istreambuf_iterator<char>(packIn), {}};
    std::string error;
    const auto text = Blueprint::Parse(Doc(textBytes), e.path().string(), &error);
    ASSERT_TRUE(text) << error;
    const auto packed = Blueprint::Unpack(packBytes, packFile.string(), &error);
    ASSERT_TRUE(packed) << error;
    EXPECT_TRUE(SameNodes(*text, *packed)) << e.path();
    ++rooms;
  }
  EXPECT_GE(rooms, 8u);
}

// Damaged bytes are refused with the file's name and never read out of bounds: every cut of a pack
// and every single changed byte either fails or gives a whole template.
TEST_F(BlueprintTest, DamagedPacksAreRefusedSafely) {
  std::string error;
  const std::string bytes = Blueprint::Parse(Doc(kTwoProbes), "two.json", &error)->Pack();
  // Tries every proper prefix, from the empty string up to all but the last byte.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    error.clear();
    EXPECT_FALSE(Blueprint::Unpack(bytes.substr(0, n), "cut.pack", &error)) << "cut at " << n;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the file name.
    EXPECT_EQ(error.rfind("cut.pack: ", 0), 0u) << error;
  }
  // One extra byte at the end is refused as well, so the length must fit exactly.
  EXPECT_FALSE(Blueprint::Unpack(bytes + "x", "long.pack", &error));
  for (std::size_t n = 0; n < bytes.size(); ++n)
    for (unsigned char flip : {0x01, 0x80, 0xff}) {
      // Starts again from the good bytes each time, so exactly one byte differs: its lowest bit,
      // its highest bit or all eight.
      std::string changed = bytes;
      changed[n] = static_cast<char>(changed[n] ^ flip);
      // Either outcome is allowed, since a changed byte inside a text or a number can still make a
      // valid pack. What is accepted must then be readable to the end, so every component's fields
      // and the whole document are decoded.
      if (const auto bp = Blueprint::Unpack(changed, "changed.pack", &error)) {
        for (std::size_t k = 0; k < bp->ComponentCount(); ++k) bp->ComponentFields(k);
        bp->document();
      }
    }
  // The first case overwrites bytes 0 to 3 and the second bytes 4 to 7, which become 02 00 00 00.
  // The explicit length 4 is needed there because a string built from the bare literal would stop
  // at the first zero byte and shift everything behind it.
  const struct {
    std::string bytes;
    const char* fault;
  } cases[] = {
      {"JSON" + bytes.substr(4), "not a packed template"},
      {bytes.substr(0, 4) + std::string("\x02\0\0\0", 4) + bytes.substr(8), "another version"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Blueprint::Unpack(c.bytes, "bad.pack", &error));
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

TEST_F(BlueprintTest, APackIsLoadedUnlessItIsOlderThanItsTextOrDamaged) {
  // Builds a room with a single probe, so that one number tells which file was read: the text
  // beside the pack holds 1 and the pack holds 2.
  auto room = [](int value) {
    return R"({"nodes": [{"id": 1, "components": [{"type": "BlueprintProbe", "id": 2, "fields": {"value": )" +
           std::to_string(value) + "}}]}]}";
  };
  std::string error;
  const std::string pack = Blueprint::Parse(Doc(room(2)), "pack", &error)->Pack();
  struct Case {
    const char* what;
    std::string packBytes;
    bool packOlder;
    int value;
    // How many errors the load should log: a pack that is merely old is passed over quietly, while
    // a damaged one is reported once before the text is used.
    std::size_t errors;
  };
  const Case cases[] = {
      {"a current pack", pack, false, 2, 0},
      {"a pack older than the text", pack, true, 1, 0},
      {"a damaged pack", pack.substr(0, pack.size() / 2), false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases use the same name, so without this the second would be handed the template parsed
    // for the first.
    Blueprint::ClearCache();
    WriteFile("rooms/r.room", room(1));
    // Written after the text, so that the pack is not the older file unless the case sets its time
    // back by five seconds.
    WriteFile("rooms/r.pack", c.packBytes);
    if (c.packOlder)
      fs::last_write_time(dir / "rooms/r.pack", fs::last_write_time(dir / "rooms/r.room") - std::chrono::seconds(5));
    LogCapture log;
    const auto bp = Blueprint::Load("rooms/r");
    ASSERT_TRUE(bp);
    EXPECT_EQ(bp->ComponentFields(0)["value"], c.value);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
  }
  // With no text beside it, a pack is all there is.
  Blueprint::ClearCache();
  fs::remove(dir / "rooms/r.room");
  // Written again because the last case left the damaged half behind.
  WriteFile("rooms/r.pack", pack);
  ASSERT_TRUE(Blueprint::Load("rooms/r"));
  // The same name also works through the engine, and the value 2 shows that the copy was made from
  // the pack.
  EXPECT_EQ(ProbeOf(engine.Spawn(engine.LoadTemplate("rooms/r")).get())->value, 2);
}
