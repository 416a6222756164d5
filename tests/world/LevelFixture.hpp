#pragma once
// A game scene with the level as the game has it, headless: the built room templates, the level
// manager with its room cache and camera target, the arrow controls and a snake head like the game's
// (tag "Player", circle 0.3, no tail). Built through a scene builder, so every creation step runs
// after everything exists, as in the game; an input script plays the arrow keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Catalogue.hpp"
#include "content/ControlSchemesContent.hpp"
#include "content/LevelContent.hpp"
#include "frame/Trace.hpp"
#include "platform/backend/headless/InputScriptInput.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerArea.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Engine.h"
#include "platform/testing/Frames.h"
#include "platform/testing/Scripts.h"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"
#include "world/CameraTarget.hpp"
#include "world/LevelManager.hpp"
#include "world/LevelManagerLevelCaching.hpp"
#include "world/LevelSegment.hpp"
#include "world/SeededRandom.hpp"

namespace level_fixture {

// Writes the game's trace to a file of its own while alive; Lines() reads what was written so far.
class TraceFile {
 public:
  TraceFile() {
    path_ = std::filesystem::temp_directory_path() /
            ("doorsnake-level-" + std::to_string(::getpid()) + "-" + std::to_string(++count_) + ".jsonl");
    Trace::Open(path_.string());
  }
  ~TraceFile() {
    Trace::Close();
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // The events named in `names`, in trace order, each as "event room" (or the event alone).
  std::vector<std::string> Events(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const nlohmann::json& l : Lines()) {
      const std::string e = l["event"];
      if (std::find(names.begin(), names.end(), e) == names.end()) continue;
      out.push_back(l.contains("room") && l["room"].is_string() ? e + " " + l["room"].get<std::string>() : e);
    }
    return out;
  }

 private:
  static inline int count_ = 0;
  std::filesystem::path path_;
};

class LevelScene {
 public:
  // `script`: input script lines (frames count from 1); `extra` runs inside the scene build, after the
  // level and the head exist.
  explicit LevelScene(const std::string& script = "", std::uint64_t seed = 7,
                      std::function<void(LevelScene&)> extra = {}) {
    plat::Backends b;
    if (!script.empty()) {
      std::string error;
      b.input = plat::testkit::InputFromScript(script, error);
      EXPECT_NE(b.input, nullptr) << error;
    }
    engine = std::make_unique<plat::Engine>(plat::EngineConfig{}, std::move(b));
    plat::Physics::Install(*engine);
    plat::PlayerPrefs::Install(std::make_unique<plat::InMemoryPrefs>());
    plat::EngineRandom().Seed(seed);
    SeededRandom::Seed(seed);
    content::RegisterCatalogue(*engine);
    engine->RegisterScene("level", [this, extra] {
      plat::ObjectRef controls = plat::CreateObject("ControlSchemes");
      content::AddControlSchemes(*controls);
      plat::ObjectRef level = plat::CreateObject("Level");
      manager = &content::AddLevel(*level);
      plat::ObjectRef h = plat::CreateObject("Snake");
      h->SetTag("Player");
      h->AddComponent<plat::TriggerArea>(plat::TriggerArea::Circle{0.3f});
      stats = &h->AddComponent<SnakeStats>();
      mover = &h->AddComponent<SnakeMover>();
      mover->_snakeStats = plat::Ref<SnakeStats>(stats);
      head = h;
      if (extra) extra(*this);
    });
    engine->LoadScene("level");
    engine->Step();  // the scene is built at the end of this frame
  }

  void Step() { engine->Step(); }
  std::uint64_t Frame() const { return engine->time().frameCount; }
  // Steps until `done` holds (checked after each frame); false when `maxFrames` ran out first.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    return static_cast<bool>(plat::testkit::RunUntil(*engine, done, maxFrames));
  }
  void RunFrames(int n) { plat::testkit::RunFrames(*engine, n); }

  LevelSegment* Active() const { return manager->GetActiveLevelSegment(); }
  CameraTarget* Camera() const { return CameraTarget::script(); }
  LevelManagerLevelCaching* Caching() const { return manager->GetCaching(); }
  plat::Vec2 HeadCell() const { return mover->GetNewGridPos(); }

  std::unique_ptr<plat::Engine> engine;
  LevelManager* manager = nullptr;
  SnakeMover* mover = nullptr;
  SnakeStats* stats = nullptr;
  plat::ObjectRef head;
};

}  // namespace level_fixture
