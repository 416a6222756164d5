#pragma once
// Shared set-up of the button, overlay and toast tests: a headless engine at 1/64 s with the
// interface installed, an interface camera named "CameraUI", a root canvas, a fresh in-memory
// preference store and English as the device language. Process-wide hooks the code under test sets
// are put back afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Catalogue.hpp"
#include "content/UiContent.hpp"
#include "platform/loc/Loc.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/testing/Frames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "snake/ArrowsControlsDesktop.hpp"
#include "ui/ButtonClickStateValidation.hpp"
#include "ui/UIButton.hpp"

namespace interfacetest {

// A button that counts its click actions.
class CountingButton : public UIButton {
 public:
  int actions = 0;
  void ClickAction() override { ++actions; }
};

constexpr double kDt = 1.0 / 64;

class InterfaceFixture : public ::testing::Test {
 public:
  InterfaceFixture() {
    plat::PlayerPrefs::Install(std::make_unique<plat::InMemoryPrefs>());
    plat::Loc::SetDeviceLocales(std::vector<std::string>{"en-US"});
    ui = &plat::Ui::Install(engine);
    content::RegisterCatalogue(plat::Engine::Current());
    camera = &engine.CreateObject("CameraUI")->AddComponent<plat::Camera>();
    canvasObject = engine.CreateObject("Canvas");
    plat::RectTransform::Ensure(*canvasObject);
    canvasObject->AddComponent<plat::Canvas>();
  }
  ~InterfaceFixture() override {
    plat::Loc::SetDeviceLocales(std::nullopt);
    ArrowsControlsDesktop::inputBlocked = nullptr;
    ButtonClickStateValidation::currentState = nullptr;
  }

  // A pressable element on the canvas: a rectangle with an image, and a component of type B.
  template <class B, class... A>
  B& Make(const std::string& name, plat::Object* parent = nullptr, A&&... args) {
    plat::ObjectRef o = engine.CreateObject(name, parent ? parent : canvasObject.get());
    plat::RectTransform::Ensure(*o).SetSizeDelta({200, 100});
    o->AddComponent<plat::Image>();
    return o->AddComponent<B>(std::forward<A>(args)...);
  }

  void RunFrames(int n) { plat::testkit::RunFrames(engine, n); }
  // The whole frames it takes for `seconds` to pass.
  void RunSeconds(double seconds) { plat::testkit::RunFor(engine, seconds); }

  plat::Engine engine;
  plat::Ui* ui = nullptr;
  plat::Camera* camera = nullptr;
  plat::ObjectRef canvasObject;
};

}  // namespace interfacetest
