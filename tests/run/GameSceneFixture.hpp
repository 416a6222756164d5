#pragma once
// The real game scene in this process, headless at 1/64 s: the game's content, a fresh in-memory
// preference store, English, and the game's data assets loaded anew for every test (they carry amounts
// and peaks for the process). Tests steer the snake through its input handler and click interface
// elements by name in the next frame's pointer phase, as an input script would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../common/GameEngine.hpp"
#include "content/Catalogue.hpp"
#include "content/Content.hpp"
#include "content/EconomyContent.hpp"
#include "frame/Dump.hpp"
#include "platform/core/Random.h"
#include "platform/loc/Loc.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/testing/EventCounter.h"
#include "platform/testing/Frames.h"
#include "platform/ui/Ui.h"
#include "run/GameManager.hpp"
#include "run/StateController.hpp"
#include "snake/ArrowsControlsDesktop.hpp"
#include "snake/SnakeMover.hpp"
#include "ui/ButtonClickStateValidation.hpp"
#include "world/SeededRandom.hpp"

namespace run_test {

constexpr double kDt = 1.0 / 64;

class GameSceneFixture : public ::testing::Test {
 protected:
  GameSceneFixture() : engine(MakeGameEngine()), ui(plat::Ui::Of(*engine)) {
    plat::EngineRandom().Seed(5);
    SeededRandom::Seed(5);
  }
  ~GameSceneFixture() override {
    engine->Shutdown();
    engine.reset();
    plat::Assets::Clear();
    plat::Loc::SetDeviceLocales(std::nullopt);
    ArrowsControlsDesktop::inputBlocked = nullptr;
    ButtonClickStateValidation::currentState = nullptr;
  }

  // Loads the game scene and runs its first frames (the switch, then the start steps).
  void LoadGame() {
    engine->LoadScene(content::kGameScene);
    Frames(2);
    Refresh();
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(run, nullptr);
    ASSERT_NE(states, nullptr);
  }
  // The scene's objects again (after a reload).
  void Refresh() {
    mover = plat::FindFirst<SnakeMover>();
    run = GameManager::script();
    states = StateController::script();
  }

  void Frames(int n) { plat::testkit::RunFrames(*engine, n); }
  void Seconds(double s) { plat::testkit::RunFor(*engine, s); }
  // Clicks the interface element of that name in the next frame.
  void Click(const std::string& name) {
    ui->QueueClick(name);
    Frames(1);
  }
  void Steer(GenericControlScheme::Direction d) {
    mover->OnSwipe(InputEvent(d, GenericControlScheme::InputType::MOVE));
  }
  // Steps until `done` holds; false when `maxFrames` ran out first.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    return static_cast<bool>(plat::testkit::RunUntil(*engine, done, maxFrames));
  }
  // Up, then left into the start room's side wall: the continue screen is up when this returns.
  void DieOnTheWall() {
    Steer(GenericControlScheme::Direction::UP);
    Frames(30);
    Steer(GenericControlScheme::Direction::LEFT);
    ASSERT_TRUE(RunUntil([&] { return mover->IsDead(); }, 600)) << "the head reaches the wall";
    Frames(2);  // the screen is made at the end of the death's frame and starts in the next
    ASSERT_EQ(states->GetCurrentState(), UIState::CONTINUE);
  }
  UIState State() const { return states->GetCurrentState(); }
  std::vector<std::string> History() const {
    std::vector<std::string> out;
    for (UIState s : states->StateHistory()) out.push_back(UIStateNames(s));
    return out;
  }
  template <class T>
  T* Find() const {
    return plat::FindFirst<T>();
  }
  plat::Object* Named(const char* name) const { return engine->FindObject(name); }

  std::unique_ptr<plat::Engine> engine;
  plat::Ui* ui = nullptr;
  SnakeMover* mover = nullptr;
  GameManager* run = nullptr;
  StateController* states = nullptr;
};

using Counter = plat::testkit::EventCounter;

}  // namespace run_test
