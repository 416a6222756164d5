// Where a script's click presses: the centre of the named element on the screen, and the reason
// when there is nothing of that name a player could press.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/ScriptClickTarget.hpp"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace {

using plat::Vec2;

// A 540 x 960 screen: the canvas's 1080 x 1920 reference at half scale, its centre at 270, 480.
class ScriptClickTargetTest : public ::testing::Test {
 protected:
  // ui is a reference, so it has to be bound here in the initialiser list, not in the body.
  ScriptClickTargetTest() : ui(plat::Ui::Install(engine)) {
    plat::Renderer::Install(engine);
    plat::Screen::SetHeadlessSize(540, 960);
    plat::Camera& camera = engine.CreateObject("CameraUI")->AddComponent<plat::Camera>();
    camera.SetOrthographicSize(5);
    canvas = engine.CreateObject("Canvas").get();
    canvas->AddComponent<plat::Canvas>();
  }

  // The position is an offset from the canvas centre in reference units, y up. At half scale {200,
  // -400} lands at 270 + 100, 480 - 200, which is 370, 280 on the screen.
  plat::Object& Element(const std::string& name, Vec2 at, Vec2 size = {200, 100}) {
    plat::Object& o = *engine.CreateObject(name, canvas);
    plat::RectTransform& r = plat::RectTransform::Ensure(o);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(at);
    o.AddComponent<plat::Image>();
    return o;
  }

  plat::ClickTarget Find(const std::string& name) {
    plat::ScriptEvent click;
    click.verb = plat::ScriptEvent::Verb::Click;
    click.name = name;
    return FindScriptClickTarget(ui, click);
  }

  // Must stay declared before ui: members are built in declaration order, and ui is made from the
  // engine.
  plat::Engine engine{plat::EngineConfig{}};
  plat::Ui& ui;
  plat::Object* canvas = nullptr;
};

TEST_F(ScriptClickTargetTest, ANamePressesAtTheCentreOfWhatIsDrawnOrSaysWhyNot) {
  Element("Play", {200, -400});
  Element("Shrunk", {0, 0}).transform().SetLocalScale({0, 0, 1});
  // 1200 units are 600 pixels, so the centre falls at x = 270 + 600 = 870, beyond the 540 pixel
  // width.
  Element("Away", {1200, 0});
  Element("Hidden", {0, 0}).SetActive(false);
  // A label of the same name on top that catches no pointer: the press goes for the button.
  Element("Twin", {0, 300});
  // This one's centre is at 120, 630, so an expected x of 270 proves that the other Twin was
  // chosen.
  plat::Object& label = Element("Twin", {-300, 300});
  label.GetComponent<plat::Image>()->SetHitTestTarget(false);
  engine.Step();

  struct Case {
    const char* name;
    // Empty when no press is possible; the reason is then expected in why, which is empty for a
    // found point.
    std::optional<Vec2> point;
    const char* why;
  } cases[] = {
      {"Play", Vec2{370, 280}, ""},
      {"Twin", Vec2{270, 630}, ""},
      {"Shrunk", std::nullopt, "it has no size on the screen"},
      {"Away", std::nullopt, "it is drawn off the screen, at 870.000000 480.000000"},
      {"Hidden", std::nullopt, "no interface element of that name is drawn"},
      {"Missing", std::nullopt, "no interface element of that name is drawn"},
  };
  for (const Case& c : cases) {
    const plat::ClickTarget t = Find(c.name);
    // Stops on a mismatch, so the point is dereferenced below only when both sides have one.
    ASSERT_EQ(t.point.has_value(), c.point.has_value()) << c.name << ": " << t.why;
    if (c.point) {
      // The centre is a computed position and gets a small tolerance, while the reason must match
      // to the letter.
      EXPECT_NEAR(t.point->x, c.point->x, 0.01) << c.name;
      EXPECT_NEAR(t.point->y, c.point->y, 0.01) << c.name;
    }
    EXPECT_EQ(t.why, c.why) << c.name;
  }
}

TEST_F(ScriptClickTargetTest, APointPressesThereWhateverIsDrawn) {
  // No element was created here, so the result can't depend on one.
  engine.Step();
  plat::ScriptEvent click;
  click.verb = plat::ScriptEvent::Verb::ClickAt;
  click.position = {12.5f, 900};
  const plat::ClickTarget t = FindScriptClickTarget(ui, click);
  ASSERT_TRUE(t.point);
  // Compared exactly, without tolerance: the given point must come back unchanged.
  EXPECT_EQ(*t.point, (Vec2{12.5f, 900}));
}

}  // namespace
