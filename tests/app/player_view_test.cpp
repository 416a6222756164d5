// What a player sees and hears, as a script sees it: clicks go through the pointer at the element's
// place on the screen (so a modal overlay takes a click meant for a button under it), the trace says
// which sounds, clicks, overlays and toasts happened, and the dump holds the camera, the tail's exact
// positions and looks, the open overlays and the mixer's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.hpp"

namespace {

struct GameRun {
  apptest::RunResult result;
  std::vector<nlohmann::json> trace;

  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& e : trace)
      if (e["event"] == name) out.push_back(e);
    return out;
  }
};

class PlayerViewTest : public apptest::GameDirTest {
 protected:
  PlayerViewTest() : GameDirTest("doorsnake-view-") {}

  // A headless run of the game scene on a data folder of its own, playing `script`.
  GameRun Play(const std::string& script, const std::string& args, const std::string& name = "run") {
    std::ofstream(dir / (name + ".txt")) << script;
    return PlayFile(Arg(name + ".txt"), args, name);
  }
  GameRun PlayFile(const std::string& scriptFile, const std::string& args, const std::string& name) {
    GameRun r;
    r.result = apptest::RunGame("--headless --scene game --data-dir " + Arg(name + "-data") + " --input " + scriptFile +
                                " --trace " + Arg(name + ".jsonl") + " " + args);
    r.trace = apptest::ReadTrace(dir / (name + ".jsonl"));
    return r;
  }
};

// The settings overlay opened from the top button, a switch in it, and its close button.
constexpr const char* kSettings = "20 click ButtonTopContext\n50 click ToggleSound\n80 click ButtonClose\n";

TEST_F(PlayerViewTest, AButtonUnderAModalOverlayIsNotPressedTheOverlayTakesTheClick) {
  const GameRun r =
      Play("20 click ButtonTopContext\n60 click ButtonTopContext\n80 click ButtonClose\n", "--frames 120");
  ASSERT_EQ(r.result.exitCode, 0) << r.result.output;

  std::vector<std::string> pressed;
  for (const nlohmann::json& e : r.Events("ButtonClick"))
    pressed.push_back(std::to_string(e["frame"].get<int>()) + " " + e["button"].get<std::string>());
  EXPECT_EQ(pressed, (std::vector<std::string>{"20 ButtonTopContext", "80 ButtonClose"}))
      << "the top button is covered by the settings overlay at frame 60";

  const std::vector<nlohmann::json> clicks = r.Events("ScriptClick");
  ASSERT_EQ(clicks.size(), 3u);
  EXPECT_EQ(clicks[0]["hit"], "ButtonTopContext");
  EXPECT_FALSE(clicks[0].contains("covered"));
  EXPECT_EQ(clicks[1]["frame"], 60);
  EXPECT_EQ(clicks[1]["name"], "ButtonTopContext");
  EXPECT_EQ(clicks[1]["at"], clicks[0]["at"]) << "the same place on the screen";
  EXPECT_EQ(clicks[1]["covered"], true);
  EXPECT_EQ(clicks[1]["overlay"], "SettingsOverlay");
  EXPECT_EQ(clicks[1]["hit"], "BlockingMask");
  EXPECT_EQ(r.Events("OverlayOpened").size(), 1u) << "no second settings overlay";
  EXPECT_EQ(r.Events("OverlayClosed").size(), 1u);
}

TEST_F(PlayerViewTest, ARecordedRunReplaysItsClicksAsClicksAtTheirPoints) {
  const GameRun first = Play(kSettings, "--seed 3 --frames 120 --record " + Arg("rec.txt"), "first");
  ASSERT_EQ(first.result.exitCode, 0) << first.result.output;
  std::ifstream recorded(dir / "rec.txt");
  std::stringstream text;
  text << recorded.rdbuf();
  // The first click came back as a click at the point it pressed, from the top left of the 540 x 960
  // headless screen in the script as in the trace.
  const std::size_t line = text.str().find("\n20 click ");
  ASSERT_NE(line, std::string::npos) << text.str();
  std::istringstream words(text.str().substr(line + 10));
  float x = 0, y = 0;
  words >> x >> y;
  const nlohmann::json at = first.Events("ScriptClick").at(0)["at"];
  EXPECT_FLOAT_EQ(x, at[0].get<float>());
  EXPECT_FLOAT_EQ(y, at[1].get<float>());

  const GameRun again = PlayFile(Arg("rec.txt"), "--seed 3 --frames 120", "again");
  ASSERT_EQ(again.result.exitCode, 0) << again.result.output;
  // Everything but the script's own note of its clicks, which now name points instead of buttons.
  auto game = [](const GameRun& r) {
    std::vector<nlohmann::json> out;
    for (nlohmann::json e : r.trace)
      if (e["event"] != "ScriptClick") out.push_back(e);
    return out;
  };
  EXPECT_EQ(game(again), game(first));
  const std::vector<nlohmann::json> byName = first.Events("ScriptClick"), byPoint = again.Events("ScriptClick");
  ASSERT_EQ(byName.size(), 3u);
  ASSERT_EQ(byPoint.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const nlohmann::json &named = byName[i], &point = byPoint[i];
    EXPECT_EQ(point["hit"], named["hit"]) << i;
    EXPECT_FALSE(point.contains("name")) << i;
    for (int axis = 0; axis < 2; ++axis) EXPECT_FLOAT_EQ(point["at"][axis], named["at"][axis]) << i;
  }
}

TEST_F(PlayerViewTest, AClickOnANameNotOnTheScreenStopsTheScriptSayingFrameAndName) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"30 click NoSuchButton\n90 click ButtonTopContext\n",
       "input script, frame 30: click 'NoSuchButton': no interface element of that name is drawn"},
      // The settings overlay's close button exists only while the overlay is open.
      {"40 click ButtonClose\n",
       "input script, frame 40: click 'ButtonClose': no interface element of that name is drawn"},
  };
  for (const Case& c : cases) {
    const GameRun r = Play(c.script, "--frames 120");
    EXPECT_EQ(r.result.exitCode, 2) << c.script;
    EXPECT_NE(r.result.output.find(c.error), std::string::npos) << r.result.output;
    ASSERT_FALSE(r.trace.empty());
    const std::vector<nlohmann::json> stopped = r.Events("InputScriptStopped");
    ASSERT_EQ(stopped.size(), 1u) << c.script;
    EXPECT_EQ(stopped[0]["error"], c.error);
    EXPECT_TRUE(r.Events("ButtonClick").empty()) << c.script << ": nothing after it was played";
  }
}

TEST_F(PlayerViewTest, TheTraceCarriesSoundsClicksOverlaysAndToasts) {
  const GameRun r = Play(kSettings, "--frames 130");
  ASSERT_EQ(r.result.exitCode, 0) << r.result.output;
  struct Case {
    const char* event;
    std::vector<const char*> fields;
    const char* field;  // one that must hold `value` in some event of the kind
    nlohmann::json value;
  } cases[] = {
      {"SoundStarted", {"clip", "group", "pitch", "volume"}, "group", "UI"},  // the button's click
      {"SoundStarted", {"clip", "group", "pitch", "volume"}, "clip", "music_base"},
      {"ButtonClick", {"button", "allowed"}, "button", "ToggleSound"},
      {"ScriptClick", {"at", "hit", "name"}, "overlay", "SettingsOverlay"},
      {"OverlayOpened", {"kind", "order"}, "kind", "SettingsOverlay"},
      {"OverlayClosed", {"kind", "order"}, "order", 401},
      {"OverlayDestroyed", {"kind", "order"}, "kind", "SettingsOverlay"},
      {"Toast", {"kind", "texts"}, "texts", nlohmann::json::array({"Sound off"})},
  };
  for (const Case& c : cases) {
    const std::vector<nlohmann::json> events = r.Events(c.event);
    ASSERT_FALSE(events.empty()) << c.event;
    bool found = false;
    for (const nlohmann::json& e : events) {
      for (const char* f : c.fields) EXPECT_TRUE(e.contains(f)) << c.event << " without " << f << ": " << e.dump();
      found = found || (e.contains(c.field) && e[c.field] == c.value);
    }
    EXPECT_TRUE(found) << c.event << " with " << c.field << " " << c.value.dump();
  }
  for (const nlohmann::json& e : r.Events("SoundStarted")) {
    EXPECT_GT(e["pitch"].get<double>(), 0) << e.dump();
    EXPECT_GE(e["volume"].get<double>(), 0) << e.dump();
    EXPECT_LE(e["volume"].get<double>(), 1) << e.dump();
  }
  // In the order a player meets them.
  const auto frameOf = [&](const char* event) { return r.Events(event).at(0)["frame"].get<int>(); };
  EXPECT_LT(frameOf("OverlayOpened"), frameOf("Toast"));
  EXPECT_LE(frameOf("Toast"), frameOf("OverlayClosed"));
  EXPECT_LT(frameOf("OverlayClosed"), frameOf("OverlayDestroyed"));
}

TEST_F(PlayerViewTest, ARefusedClickSaysWhy) {
  // Seed 5: up two cells and left into the wall; "No thanks" ends the run, a second press of it
  // comes when the screen no longer offers to continue.
  const GameRun r = Play("10 key UP\n40 key LEFT\n200 click ButtonCloseContinue\n203 click ButtonCloseContinue\n",
                         "--seed 5 --fixed-dt 0.015625 --frames 220");
  ASSERT_EQ(r.result.exitCode, 0) << r.result.output;
  const std::vector<nlohmann::json> clicks = r.Events("ButtonClick");
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0]["allowed"], true);
  EXPECT_FALSE(clicks[0].contains("why"));
  EXPECT_EQ(clicks[1]["allowed"], false);
  EXPECT_EQ(clicks[1]["why"], "refused by ButtonCloseContinue");
}

TEST_F(PlayerViewTest, TheDumpHoldsCameraTailOverlaysAndSound) {
  // Seed 3: up into the rooms above, growing on their tokens.
  const GameRun r = Play("20 key UP\n170 key LEFT\n", "--seed 3 --frames 300 --dump " + Arg("d.json"));
  ASSERT_EQ(r.result.exitCode, 0) << r.result.output;
  const nlohmann::json dump = apptest::ReadJson(dir / "d.json");
  EXPECT_TRUE(dump["overlays"]["open"].empty()) << dump["overlays"].dump();

  const nlohmann::json& camera = dump["camera"];
  ASSERT_TRUE(camera.is_object()) << dump.dump();
  EXPECT_EQ(camera["main"], true);
  const double size = camera["orthographicSize"];
  EXPECT_GT(size, 1);
  EXPECT_DOUBLE_EQ(camera["viewSize"][1].get<double>(), 2 * size);
  EXPECT_NEAR(camera["viewSize"][0].get<double>() / camera["viewSize"][1].get<double>(), 540.0 / 960.0, 1e-3)
      << "the headless screen's shape";
  EXPECT_GT(camera["position"][1].get<double>(), 5) << "it followed the snake into the room above";
  EXPECT_GE(dump["cameras"].size(), 2u) << "the world's and the interface's";

  const nlohmann::json& links = dump["tailPositions"];
  ASSERT_EQ(links.size(), dump["tail"].size());
  ASSERT_FALSE(links.empty());
  for (std::size_t i = 0; i < links.size(); ++i)
    for (int axis = 0; axis < 2; ++axis)
      EXPECT_LE(std::abs(links[i][axis].get<double>() - dump["tail"][i][axis].get<double>()), 0.5)
          << "link " << i << " lies in its cell";
  // Each link shows a picture for its direction and a joint that closes the gap to the link ahead: it
  // spans their distance but for a quarter unit at each end, where the pictures lie.
  const nlohmann::json& looks = dump["tailLooks"];
  ASSERT_EQ(looks.size(), links.size());
  for (std::size_t i = 0; i < looks.size(); ++i) {
    EXPECT_EQ(looks[i]["picture"].get<std::string>().rfind("tail_link_", 0), 0u) << looks[i].dump();
    if (i == 0) continue;
    const double gap = std::hypot(links[i][0].get<double>() - links[i - 1][0].get<double>(),
                                  links[i][1].get<double>() - links[i - 1][1].get<double>());
    const double span = gap > 2 ? 0 : std::max(0.0, gap - 0.5);  // none across a doorway's jump
    EXPECT_NEAR(looks[i]["jointSpan"].get<double>(), span, 0.01) << "link " << i;
  }

  // The settings overlay left open.
  const GameRun settings = Play("20 click ButtonTopContext\n", "--frames 60 --dump " + Arg("s.json"), "settings");
  ASSERT_EQ(settings.result.exitCode, 0) << settings.result.output;
  const nlohmann::json open = apptest::ReadJson(dir / "s.json")["overlays"]["open"];
  ASSERT_EQ(open.size(), 1u) << open.dump();
  EXPECT_EQ(open[0]["kind"], "SettingsOverlay");
  EXPECT_EQ(open[0]["order"], 401);
  EXPECT_EQ(open[0]["open"], true);

  const nlohmann::json& audio = dump["audio"];
  for (const char* parameter : {"MusicVolume", "SFXVolume", "UIVolume"})
    EXPECT_TRUE(audio["parameters"][parameter].is_number()) << parameter << ": " << audio.dump();
  bool music = false;
  for (const nlohmann::json& s : audio["sources"]) {
    EXPECT_FALSE(s["clip"].get<std::string>().empty()) << s.dump();
    EXPECT_GE(s["time"].get<double>(), 0) << s.dump();
    EXPECT_GE(s["volume"].get<double>(), 0) << s.dump();
    music = music || (s["group"] == "Music" && s["loop"] == true && s["time"].get<double>() > 0);
  }
  EXPECT_TRUE(music) << "the music plays: " << audio.dump();
}

}  // namespace
