// Object templates from files: every copy gets its own field values and references remapped to its own
// objects, unknown component types are left out, malformed files are refused with their fault, and
// template names resolve to files on the search path (checked like asset paths, parsed once).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
  // Typed as the base class, so it can point at a component of any type; the left-out component
  // test aims it at an id whose type is not registered.
  Ref<Component> missing;
  // Starts at -1 so that "OnCreate has not run" differs from "OnCreate ran while value was still
  // 0".
  int valueAtCreate = -1;
  // The keys must match the JSON documents in the tests. ReadRef takes one {"ref": id} object,
  // ReadRefs a list of them in which null is allowed.
  void ReadFields(const FieldReader& r) {
    r.Read("value", value);
    r.Read("label", label);
    r.ReadRef("target", target);
    r.ReadRef("peer", peer);
    r.ReadRefs("group", group);
    r.ReadRef("missing", missing);
  }
  // Takes a snapshot of value at creation. If fields were read only after this step, the root
  // probe would record 0 instead of 5.
  void OnCreate() override { valueAtCreate = value; }
};

// Throws when the text is not valid JSON, so the malformed documents further down must still be
// well-formed JSON and wrong only in their structure.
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

// Gives each test its own engine and its own directory. The factories and the search path are
// reached through static calls and are not part of the fixture, so SetUp has to set them and
// TearDown has to reset the path.
class BlueprintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs again for every test in the same process, so registering the same type under the same
    // name repeatedly has to be acceptable.
    ComponentFactories::Register<BlueprintProbe>("BlueprintProbe");
    // The process id keeps parallel runs of the test program apart, and the test name keeps tests
    // within one run apart.
    dir = fs::temp_directory_path() / ("doorsnake-blueprint-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    Blueprint::SetSearchPath({dir.string()});
    // Lets this engine's LoadTemplate find template files. The engine is new in every test, so
    // this has to be repeated each time.
    Blueprint::Install(engine);
  }
  void TearDown() override {
    // Reset before the directory is deleted, so the search path does not go on naming a directory
    // that is gone.
    Blueprint::SetSearchPath({});
    fs::remove_all(dir);
  }
  void WriteFile(const std::string& relative, const std::string& text) {
    // An output stream does not create directories, so the subfolders of a name like
    // "rooms/regular/x.room" have to exist first.
    fs::create_directories((dir / relative).parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the caller's next line loads the file.
    std::ofstream(dir / relative) << text;
  }
  // Spawns a copy of an in-memory document through a code-registered template.
  ObjectRef SpawnDoc(const std::string& text, const std::string& name = "probe") {
    std::string error;
    std::shared_ptr<const Blueprint> bp = Blueprint::Parse(Doc(text), name, &error);
    // ASSERT_TRUE cannot be used in a function that returns a value. A failed parse is recorded
    // here, then an empty reference is returned, which callers check with their own ASSERT_TRUE.
    EXPECT_TRUE(bp) << error;
    if (!bp) return {};
    // The lambda holds the shared pointer by value, which keeps the parsed document alive after
    // this function returns. Later LoadTemplate calls with the same name can therefore spawn more
    // copies.
    engine.RegisterTemplate(name, [bp](Object& root) { bp->Instantiate(root); });
    return engine.Spawn(engine.LoadTemplate(name));
  }
  // Passes null through, so the result of a failed lookup can be handed in directly and checked
  // once.
  static BlueprintProbe* ProbeOf(Object* o) { return o ? o->GetComponent<BlueprintProbe>() : nullptr; }

  Engine engine;
  fs::path dir;
};

TEST_F(BlueprintTest, EveryCopyGetsItsOwnValuesAndReferencesIntoItself) {
  ObjectRef a = SpawnDoc(kTwoProbes);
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
    // The size has to be asserted before indexing, because a shorter list would make the lines
    // below read past its end.
    ASSERT_EQ(root->group.size(), 3u);
    EXPECT_EQ(root->group[0].get(), root);
    EXPECT_EQ(root->group[1].get(), childProbe);
    EXPECT_TRUE(root->group[2].IsEmpty()) << "null keeps its place in a list";
    EXPECT_EQ(root->valueAtCreate, 5) << "fields are read before the creation steps";
  }
  // Looks across the two copies: the peer held by a's root must not be the child probe that
  // belongs to b.
  EXPECT_NE(ProbeOf(a.get())->peer.get(), ProbeOf(b->FindChild("Child")));

  // Values are copies: changing one copy changes neither the others nor later ones.
  ProbeOf(a.get())->value = 99;
  // Spawned after the change to a, so a 5 here shows that the template itself did not take over
  // the 99.
  ObjectRef c = engine.Spawn(engine.LoadTemplate("probe"));
  EXPECT_EQ(ProbeOf(b.get())->value, 5);
  EXPECT_EQ(ProbeOf(c.get())->value, 5);
}

TEST_F(BlueprintTest, NodesKeepTheirTransformTagLayerAndActiveFlag) {
  ObjectRef copy = SpawnDoc(kTwoProbes);
  ASSERT_TRUE(copy);
  // The copy is named after the template, not after the root node, whose name in the file is
  // "Root".
  EXPECT_EQ(copy->name(), "probe(Clone)");
  EXPECT_EQ(copy->tag(), "Thing");
  EXPECT_EQ(copy->layer(), 3);
  Object* child = copy->FindChild("Child");
  ASSERT_TRUE(child);
  EXPECT_EQ(child->transform().localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(child->transform().localEulerAngles(), (Vec3{0, 0, 90}));
  EXPECT_EQ(child->transform().localScale(), (Vec3{2, 2, 1}));
  Object* leaf = child->FindChild("Leaf");
  // Leaf is inactive in the file, so finding it also shows that FindChild does not skip inactive
  // children.
  ASSERT_TRUE(leaf);
  EXPECT_FALSE(leaf->activeSelf());
  BlueprintProbe* leafProbe = leaf->GetComponent<BlueprintProbe>();
  EXPECT_FALSE(leafProbe->HasCreated()) << "an inactive node's components wait for its activation";
  EXPECT_EQ(leafProbe->value, 9) << "its fields are already read";
  leaf->SetActive(true);
  // No engine step lies between this check and SetActive, so creation has to happen inside the
  // SetActive call.
  EXPECT_TRUE(leafProbe->HasCreated());
  EXPECT_EQ(leafProbe->valueAtCreate, 9);
}

TEST_F(BlueprintTest, UnregisteredTypesAreLeftOutWithOneWarningPerType) {
  LogCapture log;
  // Component 3 refers to id 2, which is declared but has an unregistered type. Parsing accepts
  // that, while a reference to an id that is declared nowhere is refused.
  const char* doc = R"({"nodes": [{"id": 1, "name": "R", "components": [
      {"type": "NotYetWrittenBehaviour", "id": 2, "fields": {"x": 1}},
      {"type": "BlueprintProbe", "id": 3, "fields": {"value": 4, "missing": {"ref": 2}}}]}]})";
  ObjectRef a = SpawnDoc(doc, "later");
  // The second copy meets the same unknown type again; the count of 1 below shows that the warning
  // is given per type and not per copy.
  ObjectRef b = engine.Spawn(engine.LoadTemplate("later"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->components().size(), 1u);
  EXPECT_EQ(ProbeOf(a.get())->value, 4);
  EXPECT_TRUE(ProbeOf(a.get())->missing.IsEmpty()) << "a reference to a left-out component reads as none";
  std::size_t warnings = 0;
  for (const auto& line : log.lines())
    if (line.text.find("NotYetWrittenBehaviour") != std::string::npos) {
      ++warnings;
      EXPECT_EQ(line.level, LogLevel::Warning);
    }
  EXPECT_EQ(warnings, 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(BlueprintTest, MalformedDocumentsAreRefusedNamingTheFault) {
  struct Case {
    const char* what;
    const char* doc;
    // Only a part of the expected message, so the wording around it may change without breaking
    // the row.
    const char* fault;
  };
  // Each row breaks one rule. Nodes and components share one set of ids, which is why a component
  // with id 1 inside node 1 counts as a repeat. Type "A" is not registered, but the fault reported
  // is still the id or the reference, not the type.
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
    // Declared inside the loop so that a message left over from one row cannot satisfy the next.
    std::string error;
    EXPECT_FALSE(Blueprint::Parse(Doc(c.doc), "file.json", &error)) << c.what;
    // The name given to Parse has to appear in front of the fault, so that a reader of the log can
    // tell which file is meant.
    EXPECT_NE(error.find("file.json: "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(BlueprintTest, NamesResolveToFilesOnTheSearchPathParsedOnce) {
  WriteFile("elements/Thing.json", R"({"nodes": [{"id": 1, "components": [
      {"type": "BlueprintProbe", "id": 2, "fields": {"value": 1}}]}]})");
  WriteFile("rooms/regular/room01_easy.room", R"({"nodes": [{"id": 1, "components": [
      {"type": "BlueprintProbe", "id": 2, "fields": {"value": 2}}]}]})");
  LogCapture log;
  // Names carry no extension: the first resolves to a .json file and the second to a .room file.
  // Both were written after SetUp, so the lookup happens at load time.
  const TemplateRef thing = engine.LoadTemplate("elements/Thing");
  const TemplateRef room = engine.LoadTemplate("rooms/regular/room01_easy");
  ASSERT_TRUE(thing && room);
  EXPECT_EQ(ProbeOf(engine.Spawn(thing).get())->value, 1);
  EXPECT_EQ(ProbeOf(engine.Spawn(room).get())->value, 2);

  // Parsed once: a later change of the file does not reach the cached template.
  const auto first = Blueprint::Load("elements/Thing");
  WriteFile("elements/Thing.json", R"({"nodes": [{"id": 1}]})");
  // Compares the shared pointers, not the contents. The rewritten file has no component, so
  // parsing it again would have produced a different blueprint.
  EXPECT_EQ(Blueprint::Load("elements/Thing"), first);

  EXPECT_FALSE(engine.LoadTemplate("elements/Nothing"));
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u) << "a missing template is not an error";

  // A leading parent step, an absolute path, a backslash, a parent step in the middle, and a colon
  // as in a drive name.
  for (const char* refused : {"../outside", "/etc/passwd", "a\\b", "rooms/../x", "c:x"}) {
    // Cleared each time, so every name has to produce its own refusal message.
    log.Clear();
    EXPECT_FALSE(engine.LoadTemplate(refused)) << refused;
    EXPECT_TRUE(log.ContainsSubstring("Refused object template path")) << refused;
  }

  // Unlike a missing file, a file that exists but fails to parse is logged, with the file name and
  // the fault.
  WriteFile("broken.json", R"({"nodes": [{"id": 1}, {"id": 1, "parent": 1}]})");
  log.Clear();
  EXPECT_FALSE(engine.LoadTemplate("broken"));
  EXPECT_TRUE(log.ContainsSubstring("broken.json: node 1: the id is used twice"));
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
  // The last two hex digits are the alpha: 80 is 128, beside FF for red and 00 for green and blue.
  EXPECT_EQ(sprite->color(), Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(sprite->sortingLayer(), "Floor");
  EXPECT_EQ(sprite->sortingOrder(), -40);
  auto* box = copy->GetComponent<TriggerArea>();
  // The kind follows from which shape field is present: "box" here, "circle" on the child node.
  EXPECT_EQ(box->kind(), TriggerArea::Kind::Box);
  EXPECT_EQ(box->size(), (Vec2{0.8f, 0.8f}));
  EXPECT_EQ(box->offset(), (Vec2{0, 0.1f}));
  EXPECT_TRUE(box->isStatic());
  auto* circle = copy->child(0)->GetComponent<TriggerArea>();
  EXPECT_EQ(circle->kind(), TriggerArea::Kind::Circle);
  EXPECT_EQ(circle->radius(), 0.3f);
  EXPECT_FALSE(circle->enabled());
}

TEST(FieldReaderRefs, ReferencesOutsideATemplateAreReported) {
  LogCapture log;
  // The nested braces build {"peer": {"ref": 3}, "list": 4}. The first field is a proper
  // reference, the second is a number where a list belongs.
  const nlohmann::json fields = {{"peer", {{"ref", 3}}}, {"list", 4}};
  // Built directly, not by a blueprint, so there are no template objects that id 3 could stand
  // for. The second argument becomes the prefix of both messages.
  const FieldReader r(fields, "data/x.json");
  Ref<Object> peer;
  std::vector<Ref<Object>> list;
  r.ReadRef("peer", peer);
  r.ReadRefs("list", list);
  EXPECT_TRUE(peer.IsEmpty());
  EXPECT_TRUE(log.Contains("data/x.json: field 'peer': references work only inside object templates"));
  EXPECT_TRUE(log.Contains("data/x.json: field 'list': expected a list of {\"ref\": id}"));
}

}  // namespace
