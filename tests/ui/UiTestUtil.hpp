#pragma once
// Shared set-up of the interface animation tests: the common engine fixture with the interface
// installed, a root canvas, elements with a graphic and a rectangle, and timing and easing records
// built in code (so a test names exactly the durations it checks).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../common/EngineFixture.hpp"
#include "content/Catalogue.hpp"
#include "content/UiContent.hpp"
#include "platform/core/Event.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/testing/EventCounter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/UI.hpp"
#include "ui/UIShowHideAnimation.hpp"

namespace uitest {

constexpr double kDt = 1.0 / 64;

using Counter = plat::testkit::EventCounter;

class UiFixture : public EngineFixture {
 public:
  UiFixture() { Init(); }
  explicit UiFixture(plat::EngineConfig config, plat::Backends backends = {})
      : EngineFixture(config, std::move(backends)) {
    Init();
  }

  void Init() {
    plat::Ui::Install(*engine);
    content::RegisterCatalogue(plat::Engine::Current());
    canvasObject = engine->CreateObject("Canvas");
    plat::RectTransform::Ensure(*canvasObject);
    canvasObject->AddComponent<plat::Canvas>();
  }

  // Timing and easing records that live as long as the test.
  AnimationTimingData* Timing(float seconds, float delay = 0) {
    timings.push_back(std::make_unique<AnimationTimingData>(seconds, delay));
    return timings.back().get();
  }
  AnimationEasingData* Easing(plat::Ease ease) {
    easings.push_back(std::make_unique<AnimationEasingData>(ease));
    return easings.back().get();
  }

  // An element on the canvas: a rectangle of `size` at `position`, an image, and its show/hide
  // switch with linear timing `seconds` (+ `delay`) for both show and hide.
  UIShowHideAnimation& Element(const std::string& name, float seconds = 0.3f, float delay = 0, plat::Vec2 position = {},
                               plat::Vec2 size = {200, 100}, plat::Object* parent = nullptr) {
    plat::ObjectRef o = engine->CreateObject(name, parent ? parent : canvasObject.get());
    plat::RectTransform& rect = plat::RectTransform::Ensure(*o);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    o->AddComponent<plat::Image>();
    UIShowHideAnimation& a = o->AddComponent<UIShowHideAnimation>();
    AnimationTimingData* t = Timing(seconds, delay);
    AnimationEasingData* e = Easing(plat::Ease::Linear);
    a.SetTimingData(t);
    a.SetHideTimingData(t);
    a.SetEasingData(e);
    a.SetHideEasingData(e);
    return a;
  }

  // The whole frames it takes for `seconds` to pass.
  void RunSeconds(double seconds) { RunFor(seconds); }

  plat::ObjectRef canvasObject;
  std::vector<std::unique_ptr<AnimationTimingData>> timings;
  std::vector<std::unique_ptr<AnimationEasingData>> easings;
};

inline plat::Graphic& GraphicOf(UIShowHideAnimation& a) { return *a.object().GetComponent<plat::Graphic>(); }
inline plat::RectTransform& RectOf(UIShowHideAnimation& a) { return *plat::RectTransform::Of(a.object()); }

}  // namespace uitest
