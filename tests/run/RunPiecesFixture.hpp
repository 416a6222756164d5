#pragma once
// The run's managers on their own, headless at 1/64 s: a state controller and a game manager without
// a snake, the interface installed with a "CameraUI" camera and a root canvas, a fresh in-memory
// preference store. Pieces under test are added to objects made here.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Catalogue.hpp"
#include "content/UiContent.hpp"
#include "platform/core/Event.h"
#include "platform/loc/Loc.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/testing/Frames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "run/GameManager.hpp"
#include "run/StateController.hpp"
#include "snake/ArrowsControlsDesktop.hpp"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/ButtonClickStateValidation.hpp"
#include "ui/UIShowHideAnimation.hpp"

namespace run_test {

class RunPiecesFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 64;

  RunPiecesFixture() {
    plat::PlayerPrefs::Install(std::make_unique<plat::InMemoryPrefs>());
    plat::Loc::SetDeviceLocales(std::vector<std::string>{"en-US"});
    plat::Ui::Install(engine);
    content::RegisterCatalogue(plat::Engine::Current());
    engine.CreateObject("CameraUI")->AddComponent<plat::Camera>();
    canvas = engine.CreateObject("Canvas");
    plat::RectTransform::Ensure(*canvas);
    canvas->AddComponent<plat::Canvas>();
    states = &engine.CreateObject("StateController")->AddComponent<StateController>();
    run = &engine.CreateObject("GameManager")->AddComponent<GameManager>();
    Frames(1);  // start steps: the title
  }
  ~RunPiecesFixture() override {
    plat::Loc::SetDeviceLocales(std::nullopt);
    ArrowsControlsDesktop::inputBlocked = nullptr;
    ButtonClickStateValidation::currentState = nullptr;
  }

  void Frames(int n) { plat::testkit::RunFrames(engine, n); }
  void Seconds(double s) { plat::testkit::RunFor(engine, s); }

  AnimationTimingData* Timing(float seconds, float delay = 0) {
    timings.push_back(std::make_unique<AnimationTimingData>(seconds, delay));
    return timings.back().get();
  }
  // An interface element on the canvas with a linear show/hide switch of `seconds`.
  UIShowHideAnimation& Element(const std::string& name, float seconds = 0.2f) {
    plat::ObjectRef o = engine.CreateObject(name, canvas.get());
    plat::RectTransform::Ensure(*o).SetSizeDelta({100, 100});
    o->AddComponent<plat::Image>();
    UIShowHideAnimation& a = o->AddComponent<UIShowHideAnimation>();
    a.SetTimingData(Timing(seconds));
    a.SetHideTimingData(Timing(seconds));
    easings.push_back(std::make_unique<AnimationEasingData>(plat::Ease::Linear));
    a.SetEasingData(easings.back().get());
    a.SetHideEasingData(easings.back().get());
    return a;
  }

  plat::Engine engine;
  plat::ObjectRef canvas;
  StateController* states = nullptr;
  GameManager* run = nullptr;
  std::vector<std::unique_ptr<AnimationTimingData>> timings;
  std::vector<std::unique_ptr<AnimationEasingData>> easings;
};

}  // namespace run_test
