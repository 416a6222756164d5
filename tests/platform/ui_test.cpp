// Interface elements run headless: canvases on a "CameraUI" camera over a 540 x 960 screen (half the
// 1080 x 1920 reference, so one screen pixel is two canvas units), pointers fed through the same input
// tracker the desktop and the input scripts use.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/InputTracker.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Ui.h"
#include "platform/ui/VerticalLayout.h"

namespace plat {
namespace {

// What the test types and presses, turned into snapshots by the real transition rules.
struct Feed {
  InputTracker tracker;
  std::string typed;
};

class FedInput final : public IInputSource {
 public:
  explicit FedInput(Feed& feed) : feed_(feed) {}
  void Poll(std::uint64_t, const InputSnapshot&, InputSnapshot& out) override {
    out = InputSnapshot{};
    feed_.tracker.Fill(out);
    out.textInput = std::exchange(feed_.typed, {});
  }

 private:
  Feed& feed_;
};

// Keeps the passes the renderer hands over.
class RecordingVideo final : public IVideo {
 public:
  explicit RecordingVideo(std::vector<DrawPass>* passes) : passes_(passes) {}
  bool Init(const VideoConfig&) override { return true; }
  TextureId CreateTexture(const ImageData&, bool) override { return next_++; }
  void UpdateTexture(TextureId, const ImageData&) override {}
  void DestroyTexture(TextureId) override {}
  int DrawableWidth() const override { return 540; }
  int DrawableHeight() const override { return 960; }
  void BeginFrame() override { passes_->clear(); }
  void Draw(const DrawPass& pass) override { passes_->push_back(pass); }
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  void SetFullscreen(bool) override {}
  bool IsFullscreen() const override { return false; }

 private:
  std::vector<DrawPass>* passes_;
  TextureId next_ = 1;
};

Backends FedBackends(Feed& feed, std::vector<DrawPass>* passes = nullptr) {
  Backends b;
  b.input = std::make_unique<FedInput>(feed);
  if (passes) b.video = std::make_unique<RecordingVideo>(passes);
  return b;
}

using Events = std::vector<std::string>;

// Records every pointer event as "object event pointerId".
class Probe : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  explicit Probe(Events* log) : log_(log) {}
  void OnPointerDown(const PointerEventData& e) override { Record("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Record("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Record("click", e); }
  PointerEventData last;

 private:
  void Record(const char* what, const PointerEventData& e) {
    last = e;
    log_->push_back(name() + " " + what + " " + std::to_string(e.pointerId));
  }
  Events* log_;
};

class ClickOnly : public Component, public IPointerClickHandler {
 public:
  explicit ClickOnly(Events* log) : log_(log) {}
  void OnPointerClick(const PointerEventData& e) override {
    log_->push_back(name() + " click " + std::to_string(e.pointerId));
  }

 private:
  Events* log_;
};

class Thrower : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("boom"); }
};

// One engine with a renderer, the interface and an interface camera.
struct World {
  explicit World(int width = 540, int height = 960, EngineConfig config = {}, std::vector<DrawPass>* passes = nullptr)
      : engine(config, FedBackends(feed, passes)), renderer(Renderer::Install(engine)), ui(Ui::Install(engine)) {
    Screen::SetHeadlessSize(width, height);
    camera = &engine.CreateObject("CameraUI")->AddComponent<Camera>();
    camera->SetDepth(10);
    camera->SetOrthographicSize(5);
    camera->SetClearsBackground(false);
  }

  Canvas& MakeCanvas(const std::string& name, const std::string& layer = "Default", std::int32_t order = 0,
                     Object* parent = nullptr) {
    Canvas& c = engine.CreateObject(name, parent)->AddComponent<Canvas>();
    c.SetSortingLayer(layer);
    c.SetSortingOrder(order);
    return c;
  }
  // An image of this size at this anchored position (centre anchors and pivot).
  RectTransform& MakeElement(const std::string& name, Object* parent, Vec2 size = {200, 200}, Vec2 at = {}) {
    Object& o = *engine.CreateObject(name, parent);
    RectTransform& r = RectTransform::Ensure(o);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(at);
    o.AddComponent<Image>();
    return r;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step();
  }
  void Tap(Vec2 at) { Press(at, at); }
  void Press(Vec2 from, Vec2 to) {
    feed.tracker.MouseButton(true, from);
    Step();
    feed.tracker.MouseButton(false, to);
    Step();
  }
  // Names of the interface quads drawn last frame, bottom first.
  std::vector<std::string> Drawn() const {
    std::vector<std::string> out;
    for (const DrawRecord& r : renderer.lastFrame()) out.push_back(r.object ? r.object->name() : "?");
    return out;
  }
  std::string HitName(Vec2 screen) {
    Graphic* g = ui.Raycast(screen);
    return g ? g->object().name() : "";
  }

  Feed feed;
  Engine engine;
  Renderer& renderer;
  Ui& ui;
  Camera* camera = nullptr;
};

constexpr Vec2 kCenter{270, 480};

// A rectangle in its parent's units.
RectF InParent(const RectTransform& r) {
  const RectF local = r.rect();
  const Vec3 p = r.transform().localPosition();
  return {p.x + local.x, p.y + local.y, local.width, local.height};
}

void ExpectRect(const RectF& actual, const RectF& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

// --- Canvas and rectangles ----------------------------------------------------------------------

TEST(UiCanvas, ScalesWithTheScreenFromTheReferenceMatchingHeight) {
  struct Case {
    int width, height;
    float scale;
    Vec2 units;
  };
  const Case cases[] = {
      {540, 960, 0.5f, {1080, 1920}},
      {1080, 1920, 1.0f, {1080, 1920}},
      {1920, 1080, 0.5625f, {1920 / 0.5625f, 1920}},
      {1000, 1000, 1000 / 1920.0f, {1920, 1920}},
  };
  // One window resized from case to case: the canvas and what is anchored in it follow.
  World w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  // A 100 x 100 square pinned into the top-right corner.
  RectTransform& corner = w.MakeElement("Corner", &canvas.object(), {100, 100});
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetAnchoredPosition({0, 0});
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    Screen::SetHeadlessSize(c.width, c.height);
    w.Step();

    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5) << what;
    EXPECT_NEAR(canvas.SizeInUnits().x, c.units.x, 1e-2) << what;
    EXPECT_NEAR(canvas.SizeInUnits().y, c.units.y, 1e-2) << what;
    const auto corners = corner.WorldCorners();
    const Vec3 topRight = w.camera->WorldToScreen(corners[2]);
    const Vec3 bottomLeft = w.camera->WorldToScreen(corners[0]);
    EXPECT_NEAR(topRight.x, c.width, 1e-2) << what;
    EXPECT_NEAR(topRight.y, c.height, 1e-2) << what;
    EXPECT_NEAR(bottomLeft.x, c.width - 100 * c.scale, 1e-2) << what;
    EXPECT_NEAR(bottomLeft.y, c.height - 100 * c.scale, 1e-2) << what;
  }

  // Minimised: nothing to scale to, so the canvas keeps the reference size instead of dividing by 0.
  Screen::SetHeadlessSize(0, 0);
  w.Step();
  EXPECT_EQ(canvas.SizeInUnits(), Canvas::kReferenceResolution);
  EXPECT_EQ(canvas.scaleFactor(), 1.0f);
}

// Expanding, the whole reference area stays on the screen: narrow screens match width, wide ones
// height, and the canvas grows along the other side.
TEST(UiCanvas, ExpandingKeepsTheWholeReferenceOnTheScreen) {
  struct Case {
    int width, height;
    float scale;
    Vec2 units;
  };
  const Case cases[] = {
      {540, 960, 0.5f, {1080, 1920}},
      {450, 975, 450 / 1080.0f, {1080, 975 * 1080 / 450.0f}},
      {360, 800, 360 / 1080.0f, {1080, 2400}},
      {1280, 720, 0.375f, {1280 / 0.375f, 1920}},
  };
  World w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  canvas.SetScreenMatch(Canvas::ScreenMatch::Expand);
  // An area of the reference's size in the canvas's middle.
  RectTransform& reference = w.MakeElement("Reference", &canvas.object(), Canvas::kReferenceResolution);
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    Screen::SetHeadlessSize(c.width, c.height);
    w.Step();

    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5) << what;
    EXPECT_NEAR(canvas.SizeInUnits().x, c.units.x, 1e-2) << what;
    EXPECT_NEAR(canvas.SizeInUnits().y, c.units.y, 1e-2) << what;
    const auto corners = reference.WorldCorners();
    const Vec3 bottomLeft = w.camera->WorldToScreen(corners[0]), topRight = w.camera->WorldToScreen(corners[2]);
    EXPECT_GE(bottomLeft.x, -1e-2) << what;
    EXPECT_GE(bottomLeft.y, -1e-2) << what;
    EXPECT_LE(topRight.x, c.width + 1e-2) << what;
    EXPECT_LE(topRight.y, c.height + 1e-2) << what;
  }
}

TEST(UiRect, FollowsItsParentKeepingTheAnchoredPosition) {
  World w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  RectTransform& parent = w.MakeElement("Parent", &canvas.object(), {400, 300});
  RectTransform& stretched = w.MakeElement("Stretched", &parent.object(), {-20, -20});
  stretched.SetAnchors({0, 0}, {1, 1});
  RectTransform& pinned = w.MakeElement("Pinned", &parent.object(), {50, 50});
  pinned.SetAnchors({0, 1}, {0, 1});
  pinned.SetPivot({0, 1});
  pinned.SetAnchoredPosition({10, -10});

  ExpectRect(InParent(stretched), {-190, -140, 380, 280}, "stretched");
  ExpectRect(InParent(pinned), {-190, 90, 50, 50}, "pinned");

  parent.SetSizeDelta({600, 300});
  ExpectRect(InParent(stretched), {-290, -140, 580, 280}, "stretched after resize");
  ExpectRect(InParent(pinned), {-290, 90, 50, 50}, "pinned after resize");
  EXPECT_EQ(pinned.anchoredPosition(), (Vec2{10, -10}));

  // Moving under another parent keeps the place on screen, and no later pass moves it back.
  RectTransform& other = w.MakeElement("Other", &canvas.object(), {100, 100}, {300, 300});
  const Vec3 before = pinned.transform().position();
  pinned.object().SetParent(&other.object());
  w.Step();
  const Vec3 after = pinned.transform().position();
  EXPECT_NEAR(after.x, before.x, 1e-5);
  EXPECT_NEAR(after.y, before.y, 1e-5);
  // Now anchored at Other's top-left corner (-50, 50): the pinned corner sat at (-290, 140) in
  // Parent, (-290, 140) - (300, 300) in Other.
  EXPECT_NEAR(pinned.anchoredPosition().x, -590 + 50, 1e-3);
  EXPECT_NEAR(pinned.anchoredPosition().y, -160 - 50, 1e-3);
}

TEST(UiRect, ScreenPointsMapThroughTheCameraRotationAndScale) {
  World w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  RectTransform& r = w.MakeElement("Turned", &canvas.object(), {100, 40}, {100, 0});
  r.transform().SetLocalEulerAngles({0, 0, 90});
  r.transform().SetLocalScale({2, 2, 1});
  w.Step();

  // 100 canvas units right of the centre is 50 pixels; 10 more pixels right is 20 units, which the
  // element, turned a quarter and doubled, sees as 10 units down its own y axis.
  const auto local = r.ScreenToLocalInRect({kCenter.x + 60, kCenter.y}, w.camera);
  ASSERT_TRUE(local.has_value());
  EXPECT_NEAR(local->x, 0, 1e-3);
  EXPECT_NEAR(local->y, -10, 1e-3);
  // The rectangle is 200 x 80 on the canvas, standing upright: 40 units (20 px) right is outside.
  EXPECT_TRUE(r.ContainsScreenPoint({kCenter.x + 50 + 19, kCenter.y + 45}, w.camera));
  EXPECT_FALSE(r.ContainsScreenPoint({kCenter.x + 50 + 21, kCenter.y}, w.camera));

  r.transform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(r.ScreenToLocalInRect(kCenter, w.camera).has_value());
}

TEST(UiRect, TweensMoveAndResizeThroughHasRect) {
  World w;
  Canvas& canvas = w.MakeCanvas("Canvas");
  RectTransform& r = w.MakeElement("Slider", &canvas.object(), {100, 100});
  Tweens::AnchorPos(&r, {300, 0}, 0.25f);
  Tweens::Size(&r, {200, 50}, 0.25f);
  w.Step(20);
  EXPECT_NEAR(r.anchoredPosition().x, 300, 1e-3);
  EXPECT_EQ(r.rect().size(), (Vec2{200, 50}));
  // 300 units right is 150 pixels; the 200-unit width reaches 50 pixels either side.
  EXPECT_EQ(w.HitName({kCenter.x + 150 + 45, kCenter.y}), "Slider");
  EXPECT_EQ(w.HitName(kCenter), "");
}

// --- Draw and hit order -------------------------------------------------------------------------

TEST(UiOrder, HitTestingIsTheReverseOfDrawOrder) {
  struct Case {
    const char* what;
    std::function<void(World&)> build;
    std::vector<std::string> drawn;  // bottom first
    std::string hit;                 // topmost under the screen centre
  };
  const std::vector<Case> cases = {
      {"a later sibling is on top",
       [](World& w) {
         Object& c = w.MakeCanvas("C").object();
         w.MakeElement("A", &c);
         w.MakeElement("B", &c);
       },
       {"A", "B"},
       "B"},
      {"children draw over their parent",
       [](World& w) {
         Object& c = w.MakeCanvas("C").object();
         Object& a = w.MakeElement("A", &c).object();
         w.MakeElement("A1", &a);
         w.MakeElement("B", &c, {10, 10}, {400, 400});
       },
       {"A", "A1", "B"},
       "A1"},
      {"a graphic that is no hit-test target lets the pointer through",
       [](World& w) {
         Object& c = w.MakeCanvas("C").object();
         w.MakeElement("A", &c);
         w.MakeElement("Mask", &c, {2000, 4000}).object().GetComponent<Image>()->SetHitTestTarget(false);
       },
       {"A", "Mask"},
       "A"},
      {"inactive objects and disabled graphics neither draw nor hit",
       [](World& w) {
         Object& c = w.MakeCanvas("C").object();
         w.MakeElement("A", &c);
         w.MakeElement("Hidden", &c).object().SetActive(false);
         w.MakeElement("Off", &c).object().GetComponent<Image>()->SetEnabled(false);
       },
       {"A"},
       "A"},
      {"a higher canvas order is on top",
       [](World& w) {
         w.MakeElement("A", &w.MakeCanvas("C1", "Default", 5).object());
         w.MakeElement("B", &w.MakeCanvas("C2", "Default", 0).object());
       },
       {"B", "A"},
       "A"},
      {"the sorting layer outranks the order",
       [](World& w) {
         w.MakeElement("A", &w.MakeCanvas("C1", "UI", 0).object());
         w.MakeElement("B", &w.MakeCanvas("C2", "Default", 100).object());
       },
       {"B", "A"},
       "A"},
      {"equal keys: the canvas created later is on top",
       [](World& w) {
         w.MakeElement("A", &w.MakeCanvas("C1").object());
         w.MakeElement("B", &w.MakeCanvas("C2").object());
       },
       {"A", "B"},
       "B"},
      {"a nested canvas without override draws in place",
       [](World& w) {
         Object& c = w.MakeCanvas("C").object();
         Object& nested = w.MakeCanvas("N", "UI", 100, &c).object();
         w.MakeElement("A", &nested);
         w.MakeElement("B", &c);
       },
       {"A", "B"},
       "B"},
      {"a nested canvas with override sorts as a canvas of its own",
       [](World& w) {
         Object& c = w.MakeCanvas("C").object();
         Canvas& nested = w.MakeCanvas("N", "Default", 100, &c);
         nested.SetOverrideSorting(true);
         w.MakeElement("A", &nested.object());
         w.MakeElement("B", &c);
       },
       {"B", "A"},
       "A"},
      {"a disabled nested canvas hides its subtree",
       [](World& w) {
         Object& c = w.MakeCanvas("C").object();
         w.MakeElement("B", &c);
         Canvas& nested = w.MakeCanvas("N", "Default", 0, &c);
         w.MakeElement("A", &nested.object());
         nested.SetEnabled(false);
       },
       {"B"},
       "B"},
      {"a canvas whose camera does not exist is neither drawn nor hit",
       [](World& w) {
         Canvas& c = w.MakeCanvas("C");
         c.SetCameraName("NoSuchCamera");
         w.MakeElement("A", &c.object());
       },
       {},
       ""},
  };
  for (const Case& c : cases) {
    World w;
    c.build(w);
    w.Step();
    EXPECT_EQ(w.Drawn(), c.drawn) << c.what;
    EXPECT_EQ(w.HitName(kCenter), c.hit) << c.what;
  }
}

TEST(UiOrder, QuadsCoverTheRectangleThroughTheInterfaceCamera) {
  std::vector<DrawPass> passes;
  World w(540, 960, {}, &passes);
  Camera& world = w.engine.CreateObject("Main")->AddComponent<Camera>();
  world.SetMain(true);
  Canvas& canvas = w.MakeCanvas("C");
  RectTransform& a = w.MakeElement("A", &canvas.object(), {200, 100}, {100, 50});
  a.object().GetComponent<Image>()->SetColor({1, 0, 0, 0.5f});
  Object& raw = *w.engine.CreateObject("Raw", &canvas.object());
  RectTransform::Ensure(raw).SetSizeDelta({40, 40});
  RawImage& rawImage = raw.AddComponent<RawImage>(Texture::Create(4, 2));
  rawImage.SetUvRect({0.25f, 0, 0.5f, 1});
  EXPECT_EQ(rawImage.PreferredSize(), (Vec2{2, 2}));
  w.Step();

  // The world camera draws first and holds no interface quads; the interface camera draws them.
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_TRUE(passes[0].quads.empty());
  const DrawPass& pass = passes[1];
  ASSERT_EQ(pass.quads.size(), 2u);
  const DrawQuad& q = pass.quads[0];
  EXPECT_EQ(q.color, (Color{1, 0, 0, 0.5f}));
  // The unit quad's corners land on the element's corners: 100 x 50 pixels, from the centre up-right.
  auto screenOf = [&](Vec2 unit) { return w.camera->WorldToScreen(Vec3(q.transform.Apply(unit))); };
  EXPECT_NEAR(screenOf({-0.5f, -0.5f}).x, 270, 1e-3);
  EXPECT_NEAR(screenOf({-0.5f, -0.5f}).y, 480, 1e-3);
  EXPECT_NEAR(screenOf({0.5f, 0.5f}).x, 370, 1e-3);
  EXPECT_NEAR(screenOf({0.5f, 0.5f}).y, 530, 1e-3);
  // The raw image shows the middle half of its texture.
  const DrawQuad& r = pass.quads[1];
  EXPECT_NE(r.texture, 0u);
  EXPECT_FLOAT_EQ(r.u0, 0.25f);
  EXPECT_FLOAT_EQ(r.u1, 0.75f);
  EXPECT_FLOAT_EQ(r.v0, 0.0f);
  EXPECT_FLOAT_EQ(r.v1, 1.0f);
}

// --- Pointer events ---------------------------------------------------------------------------------

// Panel (handler) > Button (handler) > Label (no handler); Other (handler) beside Button.
struct PointerScene {
  explicit PointerScene(World& w) {
    Object& canvas = w.MakeCanvas("C").object();
    RectTransform& panel = w.MakeElement("Panel", &canvas, {800, 800});
    panelProbe = &panel.object().AddComponent<Probe>(&events);
    RectTransform& button = w.MakeElement("Button", &panel.object(), {200, 100});
    buttonProbe = &button.object().AddComponent<Probe>(&events);
    w.MakeElement("Label", &button.object(), {100, 50});
    RectTransform& other = w.MakeElement("Other", &panel.object(), {200, 100}, {0, 300});
    other.object().AddComponent<Probe>(&events);
    w.Step();
  }
  Events events;
  Probe* panelProbe = nullptr;
  Probe* buttonProbe = nullptr;
  static constexpr Vec2 kLabel = kCenter;
  static constexpr Vec2 kButtonEdge{kCenter.x + 40, kCenter.y};  // on Button, beside Label
  static constexpr Vec2 kOther{kCenter.x, kCenter.y + 150};
  static constexpr Vec2 kPanel{kCenter.x - 150, kCenter.y - 150};
  static constexpr Vec2 kNothing{10, 10};
};

TEST(UiPointer, DownBubblesToTheNearestHandlerWhichGetsUpAndClick) {
  World w;
  PointerScene s(w);
  w.Tap(PointerScene::kLabel);
  EXPECT_EQ(s.events, (Events{"Button down -1", "Button up -1", "Button click -1"}));
  EXPECT_EQ(s.buttonProbe->last.position, PointerScene::kLabel);

  // A disabled handler handles nothing: the press bubbles past it.
  s.events.clear();
  s.buttonProbe->SetEnabled(false);
  w.Tap(PointerScene::kLabel);
  EXPECT_EQ(s.events, (Events{"Panel down -1", "Panel up -1", "Panel click -1"}));

  // A handler added in the pointer phase has not started yet: the press passes it by this frame.
  s.buttonProbe->SetEnabled(true);
  s.events.clear();
  Object& label = *w.engine.FindObject("Label");
  bool added = false;
  w.engine.AddPhaseHook(Engine::Phase::Pointer, Ui::kPointerHookOrder - 1, [&] {
    if (!std::exchange(added, true)) label.AddComponent<Probe>(&s.events);
  });
  w.Tap(PointerScene::kLabel);
  w.Tap(PointerScene::kLabel);
  EXPECT_EQ(s.events, (Events{"Button down -1", "Button up -1", "Button click -1", "Label down -1", "Label up -1",
                              "Label click -1"}));

  // A press target destroyed while held gets nothing more.
  s.events.clear();
  w.feed.tracker.MouseButton(true, PointerScene::kPanel);
  w.Step();
  w.engine.Destroy(&s.panelProbe->object());
  w.feed.tracker.MouseButton(false, PointerScene::kPanel);
  w.Step();
  EXPECT_EQ(s.events, (Events{"Panel down -1"}));
}

TEST(UiPointer, ClickFiresOnlyWhenReleasedOverThePressTargetOrBelowIt) {
  struct Case {
    const char* what;
    Vec2 release;
    bool click;
  };
  const Case cases[] = {
      {"on a child of the press target", PointerScene::kLabel, true},
      {"on the press target itself", PointerScene::kButtonEdge, true},
      {"on a sibling handler", PointerScene::kOther, false},
      {"on the parent handler", PointerScene::kPanel, false},
      {"over nothing", PointerScene::kNothing, false},
  };
  for (const Case& c : cases) {
    World w;
    PointerScene s(w);
    w.Press(PointerScene::kLabel, c.release);
    Events expected{"Button down -1", "Button up -1"};
    if (c.click) expected.push_back("Button click -1");
    EXPECT_EQ(s.events, expected) << c.what;
    EXPECT_EQ(s.buttonProbe->last.pressPosition, PointerScene::kLabel) << c.what;
    EXPECT_EQ(s.buttonProbe->last.position, c.release) << c.what;
  }
}

TEST(UiPointer, ClickHandlersAloneTakeThePress) {
  World w;
  Events events;
  Object& canvas = w.MakeCanvas("C").object();
  Object& button = w.MakeElement("Link", &canvas).object();
  button.AddComponent<ClickOnly>(&events);
  w.MakeElement("Icon", &button, {50, 50});
  w.Step();
  w.Tap(kCenter);
  EXPECT_EQ(events, (Events{"Link click -1"}));
}

TEST(UiPointer, FingersArePointersOfTheirOwnAfterTheMouse) {
  World w;
  PointerScene s(w);
  // The mouse goes down on Other; in the next frame it is released while two fingers land.
  w.feed.tracker.MouseButton(true, PointerScene::kOther);
  w.Step();
  w.feed.tracker.TouchBegan({0, 7}, PointerScene::kLabel);
  w.feed.tracker.TouchBegan({0, 8}, PointerScene::kPanel);
  w.feed.tracker.MouseButton(false, PointerScene::kOther);
  w.Step();
  w.feed.tracker.TouchEnded({0, 8}, PointerScene::kPanel, false);
  w.feed.tracker.TouchEnded({0, 7}, PointerScene::kOther, false);
  w.Step();
  EXPECT_EQ(s.events, (Events{"Other down -1",
                              // mouse first, then the fingers in the order they touched
                              "Other up -1", "Other click -1", "Button down 0", "Panel down 1",
                              // touch-list order again; finger 0 slid onto Other: no click
                              "Button up 0", "Panel up 1", "Panel click 1"}));

  // A lone finger also drives the primary button; it must not press a second time as the mouse.
  s.events.clear();
  w.feed.tracker.TouchBegan({0, 9}, PointerScene::kLabel);
  w.Step();
  w.feed.tracker.TouchEnded({0, 9}, PointerScene::kLabel, false);
  w.Step();
  EXPECT_EQ(s.events, (Events{"Button down 0", "Button up 0", "Button click 0"}));

  // A cancelled touch (focus loss) lets go without clicking.
  s.events.clear();
  w.feed.tracker.TouchBegan({0, 9}, PointerScene::kLabel);
  w.Step();
  w.feed.tracker.TouchEnded({0, 9}, PointerScene::kLabel, true);
  w.Step();
  EXPECT_EQ(s.events, (Events{"Button down 0", "Button up 0"}));
}

TEST(UiPointer, AThrowingHandlerIsReportedAndTheOthersStillRun) {
  World w;
  PointerScene s(w);
  Object& button = s.buttonProbe->object();
  // A handler added after the probe comes after it in component order; put one before it instead.
  Object& host = *w.engine.CreateObject("Host", &button);
  RectTransform::Ensure(host).SetSizeDelta({60, 60});
  host.AddComponent<Image>();
  host.AddComponent<Thrower>();
  host.AddComponent<Probe>(&s.events);
  w.Step();
  LogCapture log;
  w.Tap(kCenter);
  EXPECT_TRUE(log.Contains("Exception in Thrower: boom"));
  EXPECT_EQ(s.events, (Events{"Host down -1", "Host up -1", "Host click -1"}));
}

TEST(UiPointer, IsPointerOverUiForTheMouseAndFingers) {
  World w;
  Object& canvas = w.MakeCanvas("C").object();
  Image& button = *w.MakeElement("Button", &canvas, {200, 200}).object().GetComponent<Image>();
  w.Step();

  // Headless, the mouse exists only once it has been used.
  EXPECT_FALSE(w.ui.IsPointerOverUI(kMousePointerId));
  w.feed.tracker.MouseMove(kCenter);
  w.Step();
  EXPECT_TRUE(IsPointerOverUI(kMousePointerId));
  button.SetHitTestTarget(false);  // read at the moment of the call
  EXPECT_FALSE(IsPointerOverUI(kMousePointerId));
  button.SetHitTestTarget(true);

  // A finger exists from Began through the frame of its Ended.
  struct Frame {
    std::function<void()> input;
    bool overFinger0, overFinger1;
  };
  const Frame frames[] = {
      {[&] { w.feed.tracker.TouchBegan({0, 1}, kCenter); }, true, false},        {[] {}, true, false},
      {[&] { w.feed.tracker.TouchBegan({0, 2}, {10, 10}); }, true, false},  // finger 1 over nothing
      {[&] { w.feed.tracker.TouchEnded({0, 1}, kCenter, false); }, true, false}, {[] {}, false, false},
  };
  int i = 0;
  for (const Frame& f : frames) {
    f.input();
    w.Step();
    EXPECT_EQ(IsPointerOverUI(0), f.overFinger0) << "frame " << i;
    EXPECT_EQ(IsPointerOverUI(1), f.overFinger1) << "frame " << i;
    ++i;
  }
  EXPECT_FALSE(IsPointerOverUI(-2));

  // On desktop the mouse always exists.
  EngineConfig desktop;
  desktop.headless = false;
  World d(540, 960, desktop);
  RectTransform& mask = d.MakeElement("Mask", &d.MakeCanvas("C").object(), {4000, 4000});
  d.Step();
  EXPECT_TRUE(d.ui.IsPointerOverUI(kMousePointerId));
  mask.object().GetComponent<Image>()->SetHitTestTarget(false);
  EXPECT_FALSE(d.ui.IsPointerOverUI(kMousePointerId));
}

// --- Click by name ------------------------------------------------------------------------------------

TEST(UiClickByName, ClicksTheNamedElementAtItsCentreInThePointerPhase) {
  World w;
  PointerScene s(w);
  w.ui.QueueClick("Other");
  EXPECT_TRUE(s.events.empty());
  w.Step();
  EXPECT_EQ(s.events, (Events{"Other down -1", "Other up -1", "Other click -1"}));

  // An element without handlers clicks its nearest handler, as a real press would.
  s.events.clear();
  w.ui.QueueClick("Label");
  w.Step();
  EXPECT_EQ(s.events, (Events{"Button down -1", "Button up -1", "Button click -1"}));
  EXPECT_EQ(s.buttonProbe->last.position, kCenter);

  // Unknown, inactive and non-target elements match nothing.
  s.events.clear();
  w.engine.FindObject("Other")->SetActive(false);
  w.engine.FindObject("Label")->GetComponent<Image>()->SetHitTestTarget(false);
  LogCapture log;
  w.ui.QueueClick("Nope");
  w.ui.QueueClick("Other");
  w.ui.QueueClick("Label");
  w.Step();
  EXPECT_TRUE(s.events.empty());
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.Contains("click Nope: no such interface element"));
  EXPECT_TRUE(log.Contains("click Other: no such interface element"));
  EXPECT_TRUE(log.Contains("click Label: no such interface element"));
}

// --- Layout -----------------------------------------------------------------------------------------

TEST(UiLayout, VerticalLayoutStacksActiveChildrenWithPaddingAndSpacing) {
  World w;
  Object& canvas = w.MakeCanvas("C").object();
  RectTransform& box = w.MakeElement("Box", &canvas, {400, 600});
  VerticalLayout& column = box.object().AddComponent<VerticalLayout>();
  column.SetPadding({10, 20, 30, 40});
  column.SetSpacing(5);
  RectTransform& a = w.MakeElement("A", &box.object(), {100, 50});
  RectTransform& b = w.MakeElement("B", &box.object(), {100, 50});
  RectTransform& ignored = w.MakeElement("Ignored", &box.object(), {100, 50}, {123, 45});
  ignored.object().AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectTransform& d = w.MakeElement("D", &box.object(), {120, 60});
  b.object().SetActive(false);
  w.Step();

  // The box spans x -200..200, y -300..300; the content starts 10 in from the left, 30 down from the top.
  ExpectRect(InParent(a), {-190, 220, 100, 50}, "A");
  ExpectRect(InParent(d), {-190, 155, 120, 60}, "D skips inactive B");
  EXPECT_EQ(ignored.anchoredPosition(), (Vec2{123, 45}));

  b.object().SetActive(true);
  w.Step();
  ExpectRect(InParent(b), {-190, 165, 100, 50}, "B once active");
  ExpectRect(InParent(d), {-190, 100, 120, 60}, "D below B");

  // Controlled, expanded widths fill the padded width, and follow it when the box narrows.
  column.SetControlChildWidth(true);
  column.SetChildForceExpandWidth(true);
  ForceLayout(box);  // at once, without waiting for the frame's layout pass
  ExpectRect(InParent(a), {-190, 220, 370, 50}, "A expanded");
  box.SetSizeDelta({300, 600});
  w.Step();
  ExpectRect(InParent(a), {-140, 220, 270, 50}, "A after the box narrowed");

  // Controlled heights come from a LayoutElement, else the graphic (a 24 x 12 pixel sprite's native size).
  column.SetControlChildHeight(true);
  a.object().AddComponent<LayoutElement>().SetPreferredHeight(80);
  b.object().AddComponent<LayoutElement>().SetPreferredHeight(50);
  d.object().GetComponent<Image>()->SetSprite(Sprite::FromTexture(Texture::Create(24, 12)));
  ForceLayout(box);
  ExpectRect(InParent(a), {-140, 190, 270, 80}, "A controlled");
  ExpectRect(InParent(b), {-140, 135, 270, 50}, "B controlled");
  ExpectRect(InParent(d), {-140, 118, 270, 12}, "D controlled");
  EXPECT_EQ(column.PreferredSize(), (Vec2{24 + 30, 80 + 50 + 12 + 2 * 5 + 70}));
}

TEST(UiLayout, HorizontalLayoutAlignsTheRowAndNestsGroups) {
  World w;
  Object& canvas = w.MakeCanvas("C").object();
  RectTransform& bar = w.MakeElement("Bar", &canvas, {600, 200});
  HorizontalLayout& row = bar.object().AddComponent<HorizontalLayout>();
  row.SetSpacing(10);
  row.SetChildAlignment(Alignment::MiddleCenter);
  RectTransform& a = w.MakeElement("A", &bar.object(), {10, 10});
  LayoutElement& preferred = a.object().AddComponent<LayoutElement>();
  preferred.SetPreferredWidth(100);
  preferred.SetPreferredHeight(50);
  RectTransform& group = w.MakeElement("Group", &bar.object(), {10, 10});
  // A nested column sized by its content: the row controls sizes, so it asks the column.
  VerticalLayout& column = group.object().AddComponent<VerticalLayout>();
  column.SetSpacing(4);
  RectTransform& g1 = w.MakeElement("G1", &group.object(), {150, 30});
  RectTransform& g2 = w.MakeElement("G2", &group.object(), {100, 46});
  row.SetControlChildWidth(true);
  row.SetControlChildHeight(true);
  w.Step();

  // Row content: 100 + 10 + 150 = 260 wide, centred in 600: starts 170 in from the left edge (-300).
  ExpectRect(InParent(a), {-130, -25, 100, 50}, "A");
  ExpectRect(InParent(group), {-20, -40, 150, 80}, "Group");
  // Inside the group (150 x 80, pivot centred) the column runs from its top-left corner.
  ExpectRect(InParent(g1), {-75, 10, 150, 30}, "G1");
  ExpectRect(InParent(g2), {-75, -40, 100, 46}, "G2");
}

// --- Text -------------------------------------------------------------------------------------------

TEST(UiText, RasterisesOnlyWhenItsLookChanges) {
  World w;
  Object& canvas = w.MakeCanvas("C").object();
  Object& label = *w.engine.CreateObject("Label", &canvas);
  RectTransform::Ensure(label).SetSizeDelta({800, 200});
  Text& text = label.AddComponent<Text>("Score 10");
  text.SetFontSize(60);
  w.Step(3);
  ASSERT_EQ(text.rasterizations(), 1u);
  ASSERT_TRUE(text.texture());
  EXPECT_EQ(w.Drawn(), (std::vector<std::string>{"Label"}));
  // Drawn at the screen's pixel size: 60 canvas units are 30 pixels.
  const int singleLine = text.texture()->height();
  EXPECT_GT(singleLine, 25);
  EXPECT_LT(singleLine, 45);

  struct Change {
    const char* what;
    std::function<void()> apply;
    std::uint64_t expected;
  };
  const Change changes[] = {
      {"colour",
       [&] {
         text.SetColor({1, 0, 0, 1});
       },
       1},
      {"same text", [&] { text.SetText("Score 10"); }, 1},
      {"moved",
       [&] {
         RectTransform::Of(label)->SetAnchoredPosition({50, 50});
       },
       1},
      {"new text", [&] { text.SetText("Score 11"); }, 2},
      {"size", [&] { text.SetFontSize(40); }, 3},
      {"font", [&] { text.SetFont(std::string(kCjkFontFamily)); }, 4},
  };
  for (const Change& c : changes) {
    c.apply();
    w.Step(2);
    EXPECT_EQ(text.rasterizations(), c.expected) << c.what;
  }
}

TEST(UiText, WrapsToItsWidthAndBestFitPicksTheLargestSizeThatFits) {
  World w;
  Object& canvas = w.MakeCanvas("C").object();
  Object& o = *w.engine.CreateObject("Para", &canvas);
  RectTransform& box = RectTransform::Ensure(o);
  box.SetSizeDelta({2000, 200});
  Text& text = o.AddComponent<Text>("one two three four five six");
  text.SetFontSize(40);
  w.Step();
  ASSERT_TRUE(text.texture());
  const int oneLine = text.texture()->height();

  box.SetSizeDelta({300, 800});
  w.Step();
  ASSERT_TRUE(text.texture());
  EXPECT_GE(text.texture()->height(), 2 * oneLine);
  EXPECT_LE(text.texture()->width(), 150);  // 300 units are 150 pixels

  // Best fit in a roomy box takes the maximum; in a tight one something smaller, never below the minimum.
  text.SetText("Fit");
  text.SetBestFit(true);
  text.SetBestFitRange(10, 120);
  box.SetSizeDelta({1000, 400});
  w.Step();
  EXPECT_EQ(text.resolvedFontSize(), 120);
  box.SetSizeDelta({100, 400});
  w.Step();
  EXPECT_LT(text.resolvedFontSize(), 120);
  EXPECT_GE(text.resolvedFontSize(), 10);
  ASSERT_TRUE(text.texture());
  EXPECT_LE(text.texture()->width(), 50);
  box.SetSizeDelta({1, 1});
  w.Step();
  EXPECT_EQ(text.resolvedFontSize(), 10);
}

// --- Text input -------------------------------------------------------------------------------------

TEST(UiTextInput, TypesWhileFocusedAndShowsThePlaceholderOnlyWhenEmpty) {
  World w;
  Object& canvas = w.MakeCanvas("C").object();
  RectTransform& field = w.MakeElement("Field", &canvas, {600, 100});
  TextInput& input = field.object().AddComponent<TextInput>();
  Object& shown = *w.engine.CreateObject("Shown", &field.object());
  RectTransform::Ensure(shown);
  Text& shownText = shown.AddComponent<Text>();
  shownText.SetHitTestTarget(false);
  Object& hint = *w.engine.CreateObject("Hint", &field.object());
  RectTransform::Ensure(hint);
  Text& hintText = hint.AddComponent<Text>("Your name");
  hintText.SetHitTestTarget(false);
  input.SetTextComponent(&shownText);
  input.SetPlaceholder(&hintText);
  input.SetCharacterLimit(4);
  Events changes, ends;
  input.OnValueChanged().Subscribe(Owner::Process(), ListenerKey(),
                                   [&](const std::string& t) { changes.push_back(t); });
  input.OnEndEdit().Subscribe(Owner::Process(), ListenerKey(), [&](const std::string& t) { ends.push_back(t); });
  w.Step();
  EXPECT_TRUE(hintText.enabled());

  w.feed.typed = "x";  // not focused: ignored
  w.Step();
  EXPECT_EQ(input.text(), "");

  w.Tap(kCenter);
  EXPECT_TRUE(input.isFocused());
  w.feed.typed = "A\xC3\xA9\n";  // "Aé" and a newline, which a single line drops
  w.Step();
  EXPECT_EQ(input.text(), "A\xC3\xA9");
  EXPECT_EQ(shownText.text(), "A\xC3\xA9");
  EXPECT_FALSE(hintText.enabled());

  w.feed.typed = "\xF0\x9F\x98\x80xyz";  // an emoji, then more than the limit allows
  w.Step();
  EXPECT_EQ(input.text(), "A\xC3\xA9\xF0\x9F\x98\x80x");
  w.feed.tracker.KeyEvent(Key::Backspace, true);
  w.feed.tracker.KeyEvent(Key::Backspace, false);
  w.Step();
  w.feed.tracker.KeyEvent(Key::Backspace, true);
  w.feed.tracker.KeyEvent(Key::Backspace, false);
  w.Step(2);
  EXPECT_EQ(input.text(), "A\xC3\xA9");  // each backspace removed one whole character
  EXPECT_EQ(changes, (Events{"A\xC3\xA9", "A\xC3\xA9\xF0\x9F\x98\x80x", "A\xC3\xA9\xF0\x9F\x98\x80", "A\xC3\xA9"}));

  // A press elsewhere takes the focus away.
  w.Tap({10, 10});
  EXPECT_FALSE(input.isFocused());
  EXPECT_EQ(ends, (Events{"A\xC3\xA9"}));
  w.feed.typed = "q";
  w.Step();
  EXPECT_EQ(input.text(), "A\xC3\xA9");

  // Return ends the edit too; clearing brings the placeholder back.
  input.Focus();
  w.feed.tracker.KeyEvent(Key::Return, true);
  w.feed.tracker.KeyEvent(Key::Return, false);
  w.Step();
  EXPECT_FALSE(input.isFocused());
  input.SetText("");
  EXPECT_TRUE(hintText.enabled());
}

}  // namespace
}  // namespace plat
