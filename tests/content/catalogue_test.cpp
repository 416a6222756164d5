// The catalogue: everything it registers can be made in an empty scene without an error, and template
// files name entries of the layer table rather than numbers, with unknown names reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../common/GameEngine.hpp"
#include "content/Catalogue.hpp"
#include "frame/Layers.hpp"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Blueprint.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerNames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"

namespace {

namespace fs = std::filesystem;
using plat::LogCapture;
using plat::LogLevel;

// Builds one engine with the whole game for each test, makes templates and components in it by
// name, and judges the result mainly by the log lines a LogCapture collects meanwhile. Two tests
// sweep over what the engine, the templates folder and the component catalogue list, so a new
// entry is covered without a change here unless it is meant to complain. The other two parse short
// JSON records with Blueprint and check the spawned copy or the reported error. Each swept entry
// gets a capture of its own, so a message counts against the entry that caused it.
class CatalogueTest : public ::testing::Test {
 protected:
  CatalogueTest() : engine(MakeGameEngine()) {}

  // The error lines of `capture`, one per line, for a failure message.
  static std::string Errors(const LogCapture& capture) {
    std::string out;
    // Each kept line begins with a line break, so the result can follow a failure message
    // directly; without errors it is empty.
    for (const LogCapture::Line& l : capture.lines())
      if (l.level == LogLevel::Error) out += "\n  " + l.text;
    return out;
  }

  std::unique_ptr<plat::Engine> engine;
};

// Every hand-written template file (under assets/templates) by the name it loads under.
std::vector<std::string> TemplateFiles() {
  std::vector<std::string> out;
  const fs::path root = fs::path(plat::Assets::Root()) / "templates";
  // templates/objects/Key.json is listed as objects/Key: relative to the root, without its
  // extension, and with forward slashes on every platform. The iterator throws if the folder does
  // not exist.
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      out.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
  // The file system gives entries in no fixed order; sorting keeps the order of spawning the same
  // from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(CatalogueTest, EveryTemplateSpawnsAndRunsAFrameInAnEmptySceneWithoutAnError) {
  std::vector<std::string> names = engine->TemplateNames();
  const std::vector<std::string> files = TemplateFiles();
  // Without this an empty folder would let the test pass without trying a single file.
  ASSERT_FALSE(files.empty());
  names.insert(names.end(), files.begin(), files.end());
  for (const std::string& name : names) {
    LogCapture capture;
    const plat::TemplateRef t = engine->LoadTemplate(name);
    ASSERT_TRUE(t) << name << " does not load";
    // A manager's copy may remove itself at once when the scene already has one.
    plat::ObjectRef copy = engine->Spawn(t);
    engine->Step();
    // A key outside a room says it opens nothing, as its component does alone.
    const std::size_t expected = name == "objects/Key" ? 1 : 0;
    EXPECT_EQ(capture.Count(LogLevel::Error), expected) << "the template " << name << Errors(capture);
    if (expected) {
      // The count alone would also accept some other single error, so the text is checked too.
      EXPECT_TRUE(capture.ContainsSubstring("lies in no room: it opens nothing")) << Errors(capture);
    }
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u) << "the template " << name << " warned";
    if (copy) engine->Destroy(copy.get());
    // Runs a frame after the removal, so that the next template does not meet this copy; the
    // counts above are already taken.
    engine->Step();
  }
}

// Components that need their scene's wiring say so when added alone: exactly this one error each.
const std::map<std::string, std::string>& ExpectedAloneErrors() {
  static const std::map<std::string, std::string> table = {
      {"CloudPlayerPrefs", "[CloudPlayerPrefs]"},
      {"ControlSchemes", "ControlSchemes: no control scheme is offered on this system"},
      {"DoorKey", "lies in no room: it opens nothing"},
      {"EntryLoader", "is not in the build and cannot be loaded"},
      {"LevelManager", "The level manager has no room chooser or room cache: no room is placed"},
      {"LevelManagerLevelCaching", "The room cache has no room chooser or statistics: no room can follow"},
      {"OverlayAnimationHandler", "OverlayComponents require an overlay"},
      {"OverlayAudioMixingHandler", "OverlayComponents require an overlay"},
      {"QuillfenLogo", "is not in the build and cannot be loaded"},
      {"SceneLoader", "is not in the build and cannot be loaded"},
  };
  // The table is built once and shared, so iterators from separate calls, as the component test
  // compares them, belong to the same map.
  return table;
}

TEST_F(CatalogueTest, EveryRegisteredComponentIsAddedByNameAndRunsAFrameWithoutAnError) {
  const std::vector<std::string> names = content::CatalogueComponentNames();
  ASSERT_GT(names.size(), 100u) << "every component class of the game is registered";
  for (const std::string& name : names) {
    // The assertion below ends the whole test, so the names after a missing factory go untried.
    const plat::ComponentFactoryBase* factory = plat::ComponentFactories::Find(name);
    ASSERT_NE(factory, nullptr) << name;
    LogCapture capture;
    plat::ObjectRef o = engine->CreateObject("Probe " + name);
    // An empty object, not a null value: no field is given, so the component runs on its defaults.
    const nlohmann::json none = nlohmann::json::object();
    factory->Read(factory->Add(*o), plat::FieldReader(none, "catalogue test " + name));
    engine->Step();
    auto expected = ExpectedAloneErrors().find(name);
    if (expected == ExpectedAloneErrors().end()) {
      EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "the component " << name << Errors(capture);
    } else {
      // A listed component that falls silent fails as well, so its table entry must then go.
      EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "the component " << name << Errors(capture);
      EXPECT_TRUE(capture.ContainsSubstring(expected->second)) << "the component " << name << Errors(capture);
    }
    engine->Destroy(o.get());
    engine->Step();
  }
}

TEST_F(CatalogueTest, SortingOrdersAndLayersAreNamedFromTheLayerTable) {
  struct Case {
    const char* value;
    std::int32_t expected;
  } cases[] = {
      {"\"Toasts\"", Layers::kToasts},
      {"\"Bursts+1\"", Layers::kBursts + 1},
      {"\"Fountain-2\"", Layers::kFountain - 2},
      {"15", 15},
  };
  for (const Case& c : cases) {
    // The value goes in as raw JSON, which is why the names in the table carry their own quotes
    // and 15 does not.
    const std::string text =
        R"({"nodes": [{"id": 1, "layer": "UI", "components": [{"type": "Canvas", "id": 2, "fields": {"sortingOrder": )" +
        std::string(c.value) + "}}]}]}";
    std::string error;
    auto bp = plat::Blueprint::Parse(nlohmann::json::parse(text), "case.json", &error);
    ASSERT_TRUE(bp) << error;
    // The lambda holds its own copy of bp, since the template outlives this turn of the loop.
    engine->RegisterTemplate(std::string("case ") + c.value, [bp](plat::Object& root) { bp->Instantiate(root); });
    LogCapture capture;
    plat::ObjectRef copy = engine->Spawn(engine->LoadTemplate(std::string("case ") + c.value));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->layer(), Layers::kUiLayer) << c.value;
    EXPECT_EQ(copy->GetComponent<plat::Canvas>()->sortingOrder(), c.expected) << c.value;
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << c.value << Errors(capture);
  }
}

TEST_F(CatalogueTest, UnknownTableNamesAreReportedWithTheFileAndField) {
  // A sorting order: the copy is made, the order keeps its default and the line names file and field.
  {
    const auto bp = plat::Blueprint::Parse(nlohmann::json::parse(R"({"nodes": [{"id": 1, "components": [
        {"type": "ParticleSystem", "id": 2, "fields": {"sortingOrder": "Totals"}}]}]})"),
                                           "particles/Typo.json");
    // An unknown sorting order does not stop the parse; it comes to light only when the copy is
    // made, hence the capture below.
    ASSERT_TRUE(bp);
    engine->RegisterTemplate("typo", [bp](plat::Object& root) { bp->Instantiate(root); });
    LogCapture capture;
    plat::ObjectRef copy = engine->Spawn(engine->LoadTemplate("typo"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<plat::ParticleSystem>()->sortingOrder(), 0);
    EXPECT_TRUE(capture.ContainsSubstring("particles/Typo.json component 2 (ParticleSystem): field 'sortingOrder'"))
        << Errors(capture);
    EXPECT_TRUE(capture.ContainsSubstring("'Totals'")) << Errors(capture);
  }
  // An object layer: the file does not parse, and the error names it and the node.
  {
    std::string error;
    const auto bp = plat::Blueprint::Parse(nlohmann::json::parse(R"({"nodes": [{"id": 1, "layer": "Interface"}]})"),
                                           "ui/Typo.json", &error);
    EXPECT_FALSE(bp);
    EXPECT_NE(error.find("ui/Typo.json: node 1: \"layer\""), std::string::npos) << error;
    EXPECT_NE(error.find("'Interface'"), std::string::npos) << error;
  }
}

}  // namespace
