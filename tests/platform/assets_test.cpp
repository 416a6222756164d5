// Data assets: loading once with a stable identity, references between assets, and clear reports for
// missing, malformed and refused ones.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <fstream>

#include "../common/ScratchAssets.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"

using namespace plat;

namespace {

// Loads a sample data asset, with a field of several kinds and a reference to another asset, from
// JSON files written to a scratch folder. The fixture registers the type, a test writes files and
// loads them by path without the extension, and the loader creates the object, fills it through
// ReadFields and calls OnLoaded. Objects keep their identity across loads, and their unload hooks
// run when the engine shuts down.
struct Timing : DataAsset {
  float time = 0.3f;
  int count = 1;
  std::string label;
  Color tint;
  Timing* next = nullptr;
  int loadedCalls = 0;
  // Shared by all instances and null unless a test wants the unload order; the vector belongs to
  // that test.
  static inline std::vector<std::string>* unloads = nullptr;
  void ReadFields(const FieldReader& r) override {
    r.Read("time", time);
    r.Read("count", count);
    r.Read("label", label);
    r.Read("tint", tint);
    r.ReadAsset("next", next);
  }
  void OnLoaded() override { ++loadedCalls; }
  void OnUnloaded() override {
    if (unloads) unloads->push_back(assetName());
  }
};

class AssetsTest : public ::testing::Test {
 protected:
  // Ties the "type" string in the files to this struct; a file naming an unregistered type does
  // not load.
  void SetUp() override { Assets::RegisterType<Timing>("Timing"); }
  void Write(const std::string& path, const std::string& text) { scratch.Write(path, text); }
  ScratchAssets scratch{"assets"};
  const std::filesystem::path& root = scratch.root();
  Engine engine;
};

TEST_F(AssetsTest, LoadsOnceWithFieldsAndResolvesCycles) {
  // The two files name each other, so "a" must be known to the loader before its fields are
  // finished, or the cycle would not end. The colour's last byte, hex 80, is alpha 128; the
  // three-number form in "b" gets alpha 1.
  Write(
      "timing/a",
      R"({"type":"Timing","fields":{"time":0.5,"count":3,"label":"A","tint":"#FF000080","next":{"asset":"timing/b"}}})");
  Write("timing/b", R"({"type":"Timing","fields":{"next":{"asset":"timing/a"},"tint":[0,1,0]}})");
  Timing* a = Assets::Load<Timing>("timing/a");
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->time, 0.5f);
  EXPECT_EQ(a->count, 3);
  EXPECT_EQ(a->label, "A");
  EXPECT_EQ(a->tint, Color::FromBytes(255, 0, 0, 128));
  ASSERT_NE(a->next, nullptr);
  EXPECT_EQ(a->next->next, a) << "assets that refer to each other resolve";
  EXPECT_EQ(a->next->tint, Color(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(a->next->time, 0.3f) << "absent fields keep their defaults";
  EXPECT_EQ(Assets::Load<Timing>("timing/a"), a) << "the same object on every load";
  EXPECT_EQ(a->loadedCalls, 1);
}

TEST_F(AssetsTest, ProblemsAreReportedWithPathAndField) {
  Write("timing/bad", R"({"type":"Timing","fields":{"time":"slow","count":2}})");
  Write("timing/broken", R"({"type":"Timing", oops)");
  Write("timing/alien", R"({"type":"Nope","fields":{}})");
  struct Case {
    const char* path;
    bool loads;
    const char* logged;  // a part of the error line
  };
  // A wrong field still gives an asset, while a broken file or unknown type gives null with an
  // error. A missing file is null without an error. Paths that climb out, are absolute or use
  // backslashes are refused.
  const Case cases[] = {
      {"timing/bad", true, "timing/bad.json: field 'time': expected a number"},
      {"timing/broken", false, "timing/broken.json: not a JSON object"},
      {"timing/alien", false, "field 'type': unknown asset type 'Nope'"},
      {"timing/missing", false, nullptr},
      {"../outside", false, "Refused data asset path '../outside'"},
      {"/etc/passwd", false, "Refused data asset path"},
      {"timing\\a", false, "Refused data asset path"},
  };
  for (const Case& c : cases) {
    // A new capture for each row, so that errors of earlier rows are not counted.
    LogCapture capture;
    DataAsset* a = Assets::LoadAny(c.path);
    EXPECT_EQ(a != nullptr, c.loads) << c.path;
    if (c.logged)
      EXPECT_TRUE(capture.ContainsSubstring(c.logged)) << c.path;
    else
      EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << c.path;
  }
  EXPECT_EQ(Assets::Load<Timing>("timing/bad")->count, 2) << "a bad field does not spoil the others";
}

TEST_F(AssetsTest, UnloadHooksRunInReverseLoadOrderAtQuit) {
  std::vector<std::string> unloads;
  Timing::unloads = &unloads;
  Assets::Register("first", std::make_unique<Timing>());
  Assets::Register("second", std::make_unique<Timing>());
  engine.Shutdown();
  // Cleared before the local vector goes out of scope, so no later unload writes into it.
  Timing::unloads = nullptr;
  EXPECT_EQ(unloads, (std::vector<std::string>{"second", "first"}));
}

}  // namespace
