#pragma once
// Shared set-up of the pickup and score tests: a headless engine at 1/64 s with physics and the
// interface, a fresh in-memory preference store, the score and the gems as counted objects made in
// code, a snake head like the game's, and pickups built the way the object templates build them.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/Currency.hpp"
#include "economy/PeakStat.hpp"
#include "frame/Trace.hpp"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerArea.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/testing/Frames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "presentation/RandomSound.hpp"
#include "run/CollectibleObject.hpp"
#include "snake/SnakeMover.hpp"
#include "snake/SnakeStats.hpp"

namespace pickuptest {

constexpr double kDt = 1.0 / 64;

// A clip of `seconds` of a quiet tone.
inline std::shared_ptr<const plat::AudioClip> Clip(double seconds) {
  std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * 48000)), 0.25f);
  return plat::AudioClip::FromSamples("hit", std::move(samples), 1, 48000);
}

// The lines of a trace file written during a test.
class TraceFile {
 public:
  TraceFile()
      : path_(std::filesystem::temp_directory_path() /
              ("doorsnake-pickups-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl")) {
    EXPECT_TRUE(Trace::Open(path_.string()));
  }
  ~TraceFile() {
    Trace::Close();
    std::filesystem::remove(path_);
  }
  // Every line with this event name, in order.
  std::vector<nlohmann::json> Events(const std::string& name) {
    Trace::Close();
    std::vector<nlohmann::json> out;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json j = nlohmann::json::parse(line);
      if (j["event"] == name) out.push_back(j);
    }
    return out;
  }

 private:
  std::filesystem::path path_;
};

class PickupFixture : public ::testing::Test {
 protected:
  PickupFixture() {
    plat::PlayerPrefs::Install(std::make_unique<plat::InMemoryPrefs>());
    plat::Physics::Install(engine);
    plat::Ui::Install(engine);
    score = std::make_unique<PeakStat>();
    score->saveId = "score";
    gems = std::make_unique<Currency>();
    gems->saveId = "gems";
    gems->_isPersistent = false;
  }
  // The engine goes first: its objects refer to the counted objects.
  ~PickupFixture() override { engineHolder.reset(); }

  // The head: tagged "Player", a small trigger area, the stats that hold the score.
  SnakeMover& AddSnake(plat::Vec2 at = {-20, -20}) {
    plat::ObjectRef h = engine.CreateObject("Snake");
    h->SetTag("Player");
    h->transform().SetPosition({at.x, at.y, 0});
    h->AddComponent<plat::TriggerArea>(plat::TriggerArea::Circle{0.3f});
    h->AddComponent<SnakeStats>()._scoreStat = score.get();
    head = h;
    return h->AddComponent<SnakeMover>();
  }

  // A pickup of kind T on `cell`, its hit sound on a child (a clip of `clipSeconds`), as the
  // templates have it. The component goes last: its creation step finds its references.
  template <class T>
  T& AddPickup(plat::Vec2 cell, plat::Object* parent = nullptr, double clipSeconds = 0.5) {
    plat::ObjectRef o = engine.CreateObject("Pickup", parent);
    o->transform().SetPosition({cell.x, cell.y, 0});
    o->AddComponent<plat::TriggerArea>(plat::TriggerArea::Circle{0.3f}).SetStatic(true);
    plat::ObjectRef s = engine.CreateObject("HitSound", o.get());
    plat::AudioSource& source = s->AddComponent<plat::AudioSource>();
    source.SetClip(Clip(clipSeconds));
    RandomSound& sound = s->AddComponent<RandomSound>();
    sound._sounds.emplace_back(&source);
    T& pickup = o->AddComponent<T>();
    pickup.hitSound = plat::Ref<plat::Component>(&sound);
    return pickup;
  }

  // The pitch the pickup's hit sound was last played at.
  static float HitPitch(const CollectibleObject& pickup) {
    auto* sound = dynamic_cast<RandomSound*>(pickup.hitSound.PeekUntilReleased());
    return sound ? sound->_sounds.front()->pitch() : -1;
  }

  // The head onto `cell` for one frame (the contact is found in the next frame's trigger pass).
  void Touch(plat::Vec2 cell) {
    head->transform().SetPosition({cell.x, cell.y, 0});
    engine.Step();
    engine.Step();
    head->transform().SetPosition({-20, -20, 0});
    engine.Step();
  }

  // An interface camera named "CameraUI" and a root canvas on it.
  plat::Object& AddCanvas() {
    plat::ObjectRef cam = engine.CreateObject("CameraUI");
    cam->AddComponent<plat::Camera>();
    plat::ObjectRef c = engine.CreateObject("Canvas");
    plat::RectTransform::Ensure(*c);
    c->AddComponent<plat::Canvas>();
    return *c;
  }

  void RunFrames(int n) { plat::testkit::RunFrames(engine, n); }
  // The whole frames it takes for `seconds` to pass.
  void RunSeconds(double seconds) { plat::testkit::RunFor(engine, seconds); }

  std::unique_ptr<PeakStat> score;
  std::unique_ptr<Currency> gems;
  std::unique_ptr<plat::Engine> engineHolder = std::make_unique<plat::Engine>();
  plat::Engine& engine = *engineHolder;
  plat::ObjectRef head;
};

}  // namespace pickuptest
