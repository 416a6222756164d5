// The interface on every window shape, read from the dump's own element rectangles: at five shapes
// from 9:21 portrait to 16:9 landscape, with large numbers stored (12,345 gems, a best of 1,234), on
// the title, in play, on the continue and end screens and in the settings overlay, no two visible
// texts overlap (unless an opaque picture drawn between them hides where they meet), nothing leaves
// the screen, every canvas has the same scale, and the title keeps off the room. The title is also
// shown with a phone's on-screen arrows.
//
// The runs are headless (the layout is the same there). With DOORSNAKE_LAYOUT_SHOTS=DIR set, and a
// display to open windows on, each run is windowed instead and leaves DIR/<screen>-<W>x<H>.png, the
// screenshot of what the checks read (scripts/test.sh does this under Xvfb).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.hpp"
#include "platform/prefs/PrefEntry.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

struct Shape {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

struct GameScreen {
  const char* name;
  const char* script;              // seed 5: up two cells, then left into the start room's side wall
  int frames;                      // when every show animation of the screen is over
  const char* shown;               // an element that is drawn only there
  const char* controls = nullptr;  // the stored control scheme; none: the desktop's arrow keys
};

const GameScreen kScreens[] = {
    {"title", "", 120, "TitleCard/Title"},
    // A phone's on-screen arrows along the bottom edge, under the title's hint.
    {"buttons", "", 120, "Canvas/ButtonLeft/Label", "Buttons"},
    {"settings", "20 click ButtonTopContext\n", 90, "SettingsOverlay(Clone)/Panel/Title"},
    {"play", "10 key UP\n", 70, "ScoreDisplay/ScoreHUD/Score/Amount"},
    {"continue", "10 key UP\n40 key LEFT\n", 200, "EndGameScreen(Clone)/ContinueScreen/ContinueTitle"},
    {"end", "10 key UP\n40 key LEFT\n200 click ButtonCloseContinue\n", 320,
     "EndGameScreen(Clone)/EndScreen/ButtonRestart/Label"},
};

// Drawn boxes in screen pixels, y down.
struct Box {
  float left, top, right, bottom;
  static Box Of(const nlohmann::json& r) {
    return {r["left"].get<float>(), r["top"].get<float>(), r["right"].get<float>(), r["bottom"].get<float>()};
  }
  bool Meets(const Box& o) const {
    return std::min(right, o.right) - std::max(left, o.left) > kSlack &&
           std::min(bottom, o.bottom) - std::max(top, o.top) > kSlack;
  }
  Box Common(const Box& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  }
  bool Holds(const Box& o) const {
    return o.left >= left - kSlack && o.top >= top - kSlack && o.right <= right + kSlack && o.bottom <= bottom + kSlack;
  }
  // Half a pixel: edges that merely touch after rounding are not an overlap.
  static constexpr float kSlack = 0.5f;
};

std::string Describe(const nlohmann::json& e) {
  std::string s = e["path"].get<std::string>();
  if (e.contains("text")) s += " \"" + e["text"].get<std::string>() + "\"";
  const Box b = Box::Of(e["rect"]);
  return s + " [" + std::to_string(static_cast<int>(b.left)) + "," + std::to_string(static_cast<int>(b.top)) + " - " +
         std::to_string(static_cast<int>(b.right)) + "," + std::to_string(static_cast<int>(b.bottom)) + "]";
}

// Whether an opaque picture drawn after `lower` (so above it) hides all of `area`.
bool HiddenAbove(const nlohmann::json& elements, std::size_t lower, const Box& area) {
  for (std::size_t k = lower + 1; k < elements.size(); ++k) {
    const nlohmann::json& e = elements[k];
    if (e["kind"] == "image" && e["alpha"].get<float>() >= 0.95f && Box::Of(e["rect"]).Holds(area)) return true;
  }
  return false;
}

// Every fault of the layout in this dump's "interface", one line each.
std::vector<std::string> LayoutFaults(const nlohmann::json& ui, const GameScreen& screen) {
  std::vector<std::string> faults;
  const nlohmann::json& elements = ui["elements"];
  const Box whole{0, 0, ui["screen"][0].get<float>(), ui["screen"][1].get<float>()};
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const nlohmann::json& a = elements[i];
    const Box boxA = Box::Of(a["rect"]);
    if (!whole.Holds(boxA)) faults.push_back("leaves the screen: " + Describe(a));
    if (a["kind"] != "text") continue;
    for (std::size_t j = i + 1; j < elements.size(); ++j) {
      const nlohmann::json& b = elements[j];
      if (b["kind"] != "text") continue;
      const Box boxB = Box::Of(b["rect"]);
      if (boxA.Meets(boxB) && !HiddenAbove(elements, i, boxA.Common(boxB)))
        faults.push_back("texts overlap: " + Describe(a) + " and " + Describe(b));
    }
  }
  const nlohmann::json& canvases = ui["canvases"];
  for (const nlohmann::json& c : canvases)
    if (std::abs(c["scale"].get<float>() - canvases[0]["scale"].get<float>()) > 1e-4f)
      faults.push_back("canvas " + c["name"].get<std::string>() + " scales by " + c["scale"].dump() + ", canvas " +
                       canvases[0]["name"].get<std::string>() + " by " + canvases[0]["scale"].dump());
  if (std::string(screen.script).empty() && !ui["room"].is_null()) {
    const Box room = Box::Of(ui["room"]);
    for (const nlohmann::json& e : elements)
      if (e["canvas"] == "TitleCard" && Box::Of(e["rect"]).Meets(room))
        faults.push_back("covers the room: " + Describe(e));
  }
  return faults;
}

const nlohmann::json* Find(const nlohmann::json& elements, const std::string& path) {
  for (const nlohmann::json& e : elements)
    if (e["path"] == path) return &e;
  return nullptr;
}

class LayoutTest : public apptest::GameDirTest, public ::testing::WithParamInterface<Shape> {
 protected:
  LayoutTest() : GameDirTest("doorsnake-layout-") {}

  // The game on `screen` at this window shape, on a data folder that holds the large numbers; the
  // dump's "interface".
  nlohmann::json Show(const GameScreen& screen) {
    const std::string name = std::string(screen.name) + "-" + GetParam().Name();
    const std::filesystem::path data = dir / (name + "-data");
    {
      plat::SqlitePrefs store(data.string());
      for (const plat::PrefEntry& e : {plat::PrefEntry::Int("co_gems", 12345), plat::PrefEntry::Int("p_s_score", 1234),
                                       plat::PrefEntry::Int("FIRST_SESSION", 0)})
        EXPECT_TRUE(store.Write(e)) << store.LastError();
      if (screen.controls) {
        EXPECT_TRUE(store.Write(plat::PrefEntry::String("controls", screen.controls)));
      }
      store.Close();
    }
    std::ofstream(dir / (name + ".txt")) << screen.script;
    std::string args = "--scene game --seed 5 --fixed-dt 0.015625 --frames " + std::to_string(screen.frames) +
                       " --window " + GetParam().Name() + " --data-dir " + data.string() + " --input " +
                       Arg(name + ".txt") + " --dump " + Arg(name + ".json");
    if (const char* shots = std::getenv("DOORSNAKE_LAYOUT_SHOTS")) {
      std::filesystem::create_directories(shots);
      args += " --screenshot " + (std::filesystem::path(shots) / (name + ".png")).string();
    } else {
      args += " --headless";
    }
    const apptest::RunResult r = apptest::RunGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    if (r.exitCode != 0) return {};
    return apptest::ReadJson(dir / (name + ".json"))["interface"];
  }
};

TEST_P(LayoutTest, NoTextsOverlapAndNothingLeavesTheScreenOnAnyScreenOfTheGame) {
  for (const GameScreen& screen : kScreens) {
    SCOPED_TRACE(std::string(screen.name) + " at " + GetParam().Name());
    const nlohmann::json ui = Show(screen);
    ASSERT_TRUE(ui.is_object());
    const nlohmann::json& elements = ui["elements"];
    EXPECT_EQ(ui["screen"], (nlohmann::json{GetParam().width, GetParam().height}));
    ASSERT_TRUE(Find(elements, screen.shown)) << screen.shown << " is not drawn: " << elements.dump(1);
    // The stored numbers are what the top bar shows, in full.
    const nlohmann::json* gems = Find(elements, "TopBar/Strip/Gems/Amount");
    const nlohmann::json* best = Find(elements, "TopBar/Strip/BestScore/Amount");
    ASSERT_TRUE(gems && best) << elements.dump(1);
    EXPECT_EQ((*gems)["text"], "12,345");
    EXPECT_EQ((*best)["text"], "1,234");

    const std::vector<std::string> faults = LayoutFaults(ui, screen);
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
  }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, LayoutTest,
                         ::testing::Values(Shape{450, 975}, Shape{360, 800}, Shape{540, 960}, Shape{720, 1280},
                                           Shape{1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return info.param.Name(); });

}  // namespace
