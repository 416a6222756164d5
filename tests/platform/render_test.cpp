// Sprites, textures, cameras and the per-frame draw list, run headless.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageIO.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace plat {
namespace {

// Records what the renderer hands to a backend.
class RecordingVideo final : public IVideo {
 public:
  // Each record keeps its own copy of the pixel bytes, so a test can compare them after the
  // texture has been rewritten or has dropped its pixels.
  struct Upload {
    TextureId id;
    int width, height;
    std::vector<std::uint8_t> rgba;
  };
  bool Init(const VideoConfig&) override { return true; }
  // The record takes the id before it is incremented, so the stored id is the one handed back. Ids
  // start at 1 and are never reused, which lets a later destroy be matched to its creation.
  TextureId CreateTexture(const ImageData& image, bool) override {
    created.push_back({next, image.width, image.height, image.rgba});
    return next++;
  }
  // Kept apart from created, so a test can tell a texture's first upload from a repeated one.
  void UpdateTexture(TextureId id, const ImageData& image) override {
    updated.push_back({id, image.width, image.height, image.rgba});
  }
  void DestroyTexture(TextureId id) override { destroyed.push_back(id); }
  int DrawableWidth() const override { return width; }
  int DrawableHeight() const override { return height; }
  // Clearing here means passes holds only the latest drawn frame, while created, updated,
  // destroyed and the counters grow for the whole life of the backend. A repeated frame does not
  // come through here and leaves the earlier passes in place.
  void BeginFrame() override { passes.clear(), ++begun; }
  void Draw(const DrawPass& pass) override { passes.push_back(pass); }
  void EndFrame() override { ++presented; }
  bool SaveScreenshot(const std::string&) override { return false; }
  void SetFullscreen(bool) override {}
  bool IsFullscreen() const override { return false; }
  // While canRepeat is off the answer is false and nothing is counted. That is the default, so a
  // test that wants unchanged frames shown again has to switch it on first.
  bool RepeatLastFrame() override {
    if (!canRepeat) return false;
    ++repeated;
    return true;
  }

  // Plain members, so a test can resize the drawable or minimise it to zero between two steps.
  int width = 540, height = 960;
  bool canRepeat = false;
  int repeated = 0;
  TextureId next = 1;
  std::vector<Upload> created, updated;
  std::vector<TextureId> destroyed;
  std::vector<DrawPass> passes;
  int begun = 0, presented = 0;
};

// Turns a draw list into names, first drawn first, so an expected order can be written as a list
// of strings. A record whose object reference is empty becomes "?" instead of being dereferenced.
std::vector<std::string> Names(const std::vector<DrawRecord>& list) {
  std::vector<std::string> out;
  for (const DrawRecord& r : list) out.push_back(r.object ? r.object->name() : "?");
  return out;
}

// Runs the renderer without a video backend and checks its draw list instead of its passes.
// Members are built in declaration order, so engine must stay above renderer, whose initialiser
// installs into it.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest() : renderer(Renderer::Install(engine)) {}

  Camera& AddCamera(const std::string& name, float depth = 0) {
    Camera& cam = engine.CreateObject(name)->AddComponent<Camera>();
    cam.SetDepth(depth);
    return cam;
  }
  // Leaving out the sprite gives the shared white one. Passing nullptr as the third argument makes
  // a renderer with no sprite at all, which is a case of its own.
  SpriteRenderer& AddSprite(const std::string& name, Object* parent = nullptr, SpritePtr sprite = Sprites::White()) {
    return engine.CreateObject(name, parent)->AddComponent<SpriteRenderer>(std::move(sprite));
  }
  // Changes made before the call are part of the frame it returns, because the list is read only
  // after the step has finished.
  std::vector<std::string> Frame() {
    engine.Step();
    return Names(renderer.lastFrame());
  }

  // Declared first, so it is built before the engine and destroyed after it, and messages from
  // both ends of the engine's life fall inside the capture.
  LogCapture log;
  Engine engine;
  Renderer& renderer;
};

// --- Draw order -----------------------------------------------------------------------------------

struct OrderSpec {
  const char* name;
  const char* parent;  // "" for a root
  const char* layer;
  std::int32_t order;
  bool group;  // the object carries a SortingGroup (with this layer and order) instead of a sprite
};

struct OrderCase {
  const char* what;
  // A parent has to stand before its children, because the test looks it up among the objects
  // already made.
  std::vector<OrderSpec> specs;  // created in this order
  std::vector<std::string> drawn;
};

TEST_F(RenderTest, DrawOrderFollowsLayerOrderGroupThenCreation) {
  // In the group case, G has order 5 and so lands between loose4 and loose6 as a block. Its
  // members are then sorted among themselves: member-100 before member100, and memberUI last,
  // since its layer outranks Default even with order -100. In the nested case inner has order -1
  // inside outer, so both its sprites come before outerMember, whatever their own layers are.
  const std::vector<OrderCase> cases = {
      {"layers rank Floor < Default < UI",
       {{"ui", "", "UI", -50, false}, {"floor", "", "Floor", 50, false}, {"default", "", "Default", 0, false}},
       {"floor", "default", "ui"}},
      {"orders are full int32 within a layer",
       {{"max", "", "Default", INT32_MAX, false},
        {"zero", "", "Default", 0, false},
        {"min", "", "Default", INT32_MIN, false}},
       {"min", "zero", "max"}},
      {"equal layer and order keep creation order",
       {{"a", "", "Floor", 3, false}, {"b", "", "Floor", 3, false}, {"c", "", "Floor", 3, false}},
       {"a", "b", "c"}},
      {"an unknown layer draws as Default",
       {{"bogus", "", "Bogus", 0, false}, {"floor", "", "Floor", 9, false}, {"default", "", "Default", 0, false}},
       {"floor", "bogus", "default"}},
      {"a group sorts as one unit by its own layer and order",
       {{"loose6", "", "Default", 6, false},
        {"G", "", "Default", 5, true},
        {"member100", "G", "Default", 100, false},
        {"memberUI", "G", "UI", -100, false},
        {"member-100", "G", "Default", -100, false},
        {"loose4", "", "Default", 4, false}},
       {"loose4", "member-100", "member100", "memberUI", "loose6"}},
      {"a group ties with a loose sprite by creation",
       {{"G", "", "Default", 0, true}, {"loose", "", "Default", 0, false}, {"member", "G", "Floor", 0, false}},
       {"member", "loose"}},
      {"nested groups sort inside their parent group",
       {{"outer", "", "Floor", 0, true},
        {"inner", "outer", "Default", -1, true},
        {"innerLate", "inner", "UI", 0, false},
        {"outerMember", "outer", "Default", 0, false},
        {"innerEarly", "inner", "Floor", 0, false},
        {"default", "", "Default", 0, false}},
       {"innerEarly", "innerLate", "outerMember", "default"}},
  };
  // One camera serves every case. It is not put in roots, so the clean-up between cases leaves it
  // alone.
  AddCamera("Main");
  for (const OrderCase& c : cases) {
    std::map<std::string, Object*> made;
    std::vector<ObjectRef> roots;
    for (const OrderSpec& s : c.specs) {
      // An empty parent string means a root. A name that has not been created yet makes at()
      // throw, so a badly ordered table stops the test instead of quietly making a root.
      Object* parent = *s.parent ? made.at(s.parent) : nullptr;
      ObjectRef o = engine.CreateObject(s.name, parent);
      made[s.name] = o.get();
      // Only roots are remembered, as destroying a root is relied on to take its children with it.
      if (!parent) roots.push_back(o);
      // A group object gets no sprite, so its own name never appears in the expected list; it only
      // decides where its members go.
      if (s.group) {
        auto& g = o->AddComponent<SortingGroup>();
        g.SetSortingLayer(s.layer);
        g.SetSortingOrder(s.order);
      } else {
        auto& r = o->AddComponent<SpriteRenderer>(Sprites::White());
        r.SetSortingLayer(s.layer);
        r.SetSortingOrder(s.order);
      }
    }
    EXPECT_EQ(Frame(), c.drawn) << c.what;
    for (ObjectRef& r : roots) engine.Destroy(r.get());
    // This extra step lets the destruction finish, so the next case does not start with sprites
    // left over from this one.
    engine.Step();
  }
  // Drawing an unknown layer as Default is not silent: the name that was not recognised must also
  // reach the log.
  EXPECT_TRUE(log.ContainsSubstring("Unknown sorting layer \"Bogus\""));
}

TEST_F(RenderTest, DrawListRecordsLayerOrderSpriteAndColour) {
  AddCamera("Main");
  SpriteRenderer& r = AddSprite("tinted");
  r.SetSortingLayer("UI");
  r.SetSortingOrder(-7);
  r.SetColor({1, 0.5f, 0.25f, 0.5f});
  engine.Step();
  ASSERT_EQ(renderer.lastFrame().size(), 1u);
  const DrawRecord& d = renderer.lastFrame()[0];
  EXPECT_EQ(d.object.get(), &r.object());
  // UI has rank 2, above the two other layers, Floor and Default.
  EXPECT_EQ(d.layerRank, 2);
  EXPECT_EQ(d.order, -7);
  EXPECT_EQ(d.sprite, Sprites::White());
  EXPECT_EQ(d.color, Color(1, 0.5f, 0.25f, 0.5f));
  EXPECT_EQ(r.sortingLayer(), "UI");
}

// --- What gets drawn -------------------------------------------------------------------------------

TEST_F(RenderTest, OnlyActiveEnabledSpritesOnSeenLayersAreDrawn) {
  Camera& cam = AddCamera("Main");
  // Every bit is set except bit 5, so this camera sees all layers but layer 5. The bit position is
  // the object's layer number, which is separate from the sorting layer used for draw order.
  cam.SetCullingMask(~(1u << 5));
  AddSprite("shown");
  AddSprite("culled").object().SetLayer(5);
  AddSprite("disabled").SetEnabled(false);
  // The first nullptr is the parent and the second is the sprite: an enabled renderer with nothing
  // to show must add no record.
  AddSprite("noSprite", nullptr, nullptr);
  ObjectRef sleeping = engine.CreateObject("sleeping");
  AddSprite("underInactive", sleeping.get());
  // The child was attached while its parent was still active and is never switched off itself, so
  // it can only be hidden through its parent.
  sleeping->SetActive(false);
  AddSprite("selfInactive").object().SetActive(false);
  // Destroyed before any frame has run, so it must not be drawn even once.
  engine.Destroy(&AddSprite("destroyed").object());
  AddSprite("destroyedComponent");
  // Only the component goes. The object itself stays in the scene, so this checks that the
  // renderer drops a removed component and not just a removed object.
  engine.Destroy(engine.FindObject("destroyedComponent")->GetComponent<SpriteRenderer>());
  EXPECT_EQ(Frame(), std::vector<std::string>{"shown"});

  // Reactivating brings the subtree back; renderers added to new children at run time draw too.
  sleeping->SetActive(true);
  // Order 1 puts the new sprite after the two that kept their default order, so the expected list
  // does not rest on creation order alone.
  AddSprite("newChild", sleeping.get()).SetSortingOrder(1);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"shown", "underInactive", "newChild"}));
}

TEST_F(RenderTest, CamerasDrawByDepthEachWithItsOwnMask) {
  // Created first but with the higher depth, so drawing cameras in creation order would give the
  // wrong result. Depth -1 must come before depth 10.
  Camera& ui = AddCamera("CameraUI", 10);
  ui.SetCullingMask(1u << 5);
  Camera& world = AddCamera("Main", -1);
  // The two masks share no layer, so each sprite is seen by exactly one camera and the list has
  // two records, not four.
  world.SetCullingMask(1u << 0);
  // Its depth lies between the other two and its mask is left alone, so if it were drawn by
  // mistake the list would no longer have two entries.
  AddCamera("Disabled", 0).SetEnabled(false);
  AddSprite("button").object().SetLayer(5);
  AddSprite("floor");
  engine.Step();
  const auto& list = renderer.lastFrame();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].object->name(), "floor");
  EXPECT_EQ(list[0].camera.get(), &world);
  EXPECT_EQ(list[1].object->name(), "button");
  EXPECT_EQ(list[1].camera.get(), &ui);
}

TEST_F(RenderTest, DrawSourcesMergeIntoTheSpriteOrder) {
  AddCamera("Main");
  AddSprite("low").SetSortingOrder(0);
  AddSprite("high").SetSortingOrder(10);
  ObjectRef label = engine.CreateObject("label");
  // A draw source appends its items for the given camera, and they are sorted together with the
  // sprites. Order 5 lies between 0 and 10, so adding the items at either end of the list would
  // fail. The lambda holds label by reference, so frames may run only while the test body is still
  // active.
  renderer.AddDrawSource([&](const Camera&, std::vector<DrawItem>& out) {
    DrawItem item;
    item.object = label;
    item.order = 5;
    out.push_back(item);
  });
  EXPECT_EQ(Frame(), (std::vector<std::string>{"low", "label", "high"}));
}

// --- Handing passes to the backend ---------------------------------------------------------------------

class RenderVideoTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before ownership moves into the backends. It stays usable only as
  // long as the engine that receives them keeps the video alive.
  static Backends WithVideo(RecordingVideo*& out) {
    auto video = std::make_unique<RecordingVideo>();
    out = video.get();
    Backends b;
    b.video = std::move(video);
    return b;
  }
  RenderVideoTest() : engine(EngineConfig{}, WithVideo(video)), renderer(Renderer::Install(engine)) {}

  // Must stay above engine. The engine's initialiser calls WithVideo, which writes this pointer;
  // if video were declared later, its own nullptr initialiser would run afterwards and wipe it
  // out.
  RecordingVideo* video = nullptr;
  Engine engine;
  Renderer& renderer;
};

// An unchanged frame is shown again rather than drawn; any change the renderer can see is drawn.
TEST_F(RenderVideoTest, OnlyChangedFramesAreDrawn) {
  // Repeating is allowed from the start, yet the first step must still draw, as there is no
  // earlier frame to show again. The check on presented below fixes that starting point.
  video->canRepeat = true;
  ObjectRef camObj = engine.CreateObject("Main");
  Camera& cam = camObj->AddComponent<Camera>();
  auto texture = Texture::Create(4, 4);
  SpritePtr sprite = Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4, "block");
  ObjectRef o = engine.CreateObject("thing");
  SpriteRenderer& r = o->AddComponent<SpriteRenderer>(sprite);
  engine.Step();
  ASSERT_EQ(video->presented, 1);

  // The cases share one scene and build on each other, so their order matters. "The same colour
  // again" is unchanged only because the case before it set red, and "nothing, while hidden" needs
  // the sprite hidden just before.
  const struct {
    const char* change;
    std::function<void()> apply;
    bool drawn;
  } cases[] = {
      {"nothing", [] {}, false},
      {"a sprite moves",
       [&] {
         o->transform().SetLocalPosition({0.5f, 0, 0});
       },
       true},
      {"its colour",
       [&] {
         r.SetColor({1, 0, 0, 1});
       },
       true},
      {"the same colour again",
       [&] {
         r.SetColor({1, 0, 0, 1});
       },
       false},
      {"its sprite's pixels",
       [&] {
         // Apply is part of the change: a pixel write alone is not passed on to the backend, so
         // without it this would not count as a new picture.
         texture->SetPixel(0, 0, Color{0, 1, 0, 1}), texture->Apply();
       },
       true},
      {"the camera moves",
       [&] {
         camObj->transform().SetLocalPosition({0, 1, -10});
       },
       true},
      {"the camera's background",
       [&] {
         cam.SetBackgroundColor({0, 0, 1, 1});
       },
       true},
      {"the window's size", [&] { video->width = 600; }, true},
      {"a sprite is hidden", [&] { r.SetEnabled(false); }, true},
      {"nothing, while hidden", [] {}, false},
      {"the backend cannot repeat", [&] { video->canRepeat = false; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // The backend's counters are never reset, so each case compares the difference since this
    // point and not the totals.
    const int presented = video->presented, repeated = video->repeated;
    c.apply();
    engine.Step();
    EXPECT_EQ(video->presented - presented, c.drawn ? 1 : 0);
    if (video->canRepeat) {
      EXPECT_EQ(video->repeated - repeated, c.drawn ? 0 : 1);
    }
    EXPECT_EQ(renderer.lastFrame().size(), r.enabled() ? 1u : 0u) << "the draw list is kept every frame";
  }
  // Each rendered frame must be counted as either drawn or repeated, never as both or neither.
  EXPECT_EQ(renderer.framesDrawn() + renderer.framesRepeated(), renderer.framesRendered());
}

// The tolerance absorbs the rounding left by a rotation of 90 degrees in float; exact comparison
// would fail on tiny remainders.
void ExpectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST_F(RenderVideoTest, QuadsHonourSizePivotTransformAndTextureRectangle) {
  ObjectRef camObj = engine.CreateObject("Main");
  Camera& cam = camObj->AddComponent<Camera>();
  cam.SetOrthographicSize(8);
  cam.SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
  // The viewport and the other camera settings are chosen to differ from each other, so a value
  // copied into the wrong field of the pass is likely to show up.
  cam.SetRect({0.25f, 0, 0.5f, 1});
  cam.SetClearsBackground(false);
  camObj->transform().SetLocalPosition({3, 4, -10});

  auto texture = Texture::Create(400, 200);
  // 200 x 100 pixels from (100, 50), pivot bottom-left, 100 pixels per unit: 2 x 1 units.
  SpritePtr sprite = Sprite::Create(texture, {100, 50, 200, 100}, {0, 0}, 100, "cut");
  ASSERT_TRUE(sprite);
  ObjectRef o = engine.CreateObject("thing");
  o->transform().SetLocalPosition({1, 2, 0});
  o->transform().SetLocalEulerAngles({0, 0, 90});
  o->transform().SetLocalScale({2, 3, 1});
  o->AddComponent<SpriteRenderer>(sprite).SetColor({1, 0, 0, 0.5f});
  engine.Step();

  ASSERT_EQ(video->passes.size(), 1u);
  const DrawPass& pass = video->passes[0];
  EXPECT_EQ(pass.center, Vec2(3, 4));
  EXPECT_EQ(pass.halfHeight, 8);
  EXPECT_EQ(pass.background, Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_FALSE(pass.clear);
  EXPECT_EQ(pass.viewport[0], 0.25f);
  EXPECT_EQ(pass.viewport[2], 0.5f);
  ASSERT_EQ(pass.quads.size(), 1u);
  const DrawQuad& q = pass.quads[0];
  // The pivot corner sits on the object; the sprite's 2 x 1 units are scaled by (2, 3), turned 90°.
  ExpectNear(q.transform.Apply({-0.5f, -0.5f}), {1, 2}, "pivot corner");
  // Quad corners run from -0.5 to 0.5. The width is 2 units times scale 2, so 4, and the turn
  // points it up: (1, 2) becomes (1, 6). The height is 1 times 3, so 3, and points left: (1, 2)
  // becomes (-2, 2).
  ExpectNear(q.transform.Apply({0.5f, -0.5f}), {1, 2 + 4}, "right edge goes up");
  ExpectNear(q.transform.Apply({-0.5f, 0.5f}), {1 - 3, 2}, "top edge goes left");
  // Across, the rectangle covers pixels 100 to 300 of 400, so u runs from 0.25 to 0.75. Its top
  // edge is 150 pixels above the bottom of 200, so v0 is 1 - 150/200 = 0.25, and its bottom edge
  // gives v1 = 1 - 50/200 = 0.75.
  EXPECT_FLOAT_EQ(q.u0, 0.25f);
  EXPECT_FLOAT_EQ(q.u1, 0.75f);
  EXPECT_FLOAT_EQ(q.v0, 0.25f);  // v runs down: the rectangle's top row is 150 of 200 from the bottom
  EXPECT_FLOAT_EQ(q.v1, 0.75f);
  EXPECT_EQ(q.color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(video->begun, 1);
  EXPECT_EQ(video->presented, 1);
}

TEST_F(RenderVideoTest, TexturesUploadLazilyOnceAndAgainAfterApply) {
  engine.CreateObject("Main")->AddComponent<Camera>();
  auto texture = Texture::Create(2, 1);
  texture->SetPixel(0, 0, {1, 0, 0, 1});
  // The two objects use separate sprites made from the same texture. The single upload expected
  // below shows that uploads are tracked per texture, not per sprite or renderer.
  SpriteRenderer& r = engine.CreateObject("a")->AddComponent<SpriteRenderer>(Sprite::FromTexture(texture));
  engine.CreateObject("b")->AddComponent<SpriteRenderer>(Sprite::FromTexture(texture));
  EXPECT_TRUE(video->created.empty()) << "nothing is uploaded before it is drawn";

  engine.Step();
  engine.Step();
  ASSERT_EQ(video->created.size(), 1u);
  // The first pixel is the red one written above. The second was never written and is still zero
  // in all four channels, alpha included.
  EXPECT_EQ(video->created[0].rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 0, 0}));
  EXPECT_TRUE(video->updated.empty());
  EXPECT_EQ(video->passes[0].quads[0].texture, video->created[0].id);

  texture->SetPixel(1, 0, {0, 0, 1, 1});
  engine.Step();
  EXPECT_TRUE(video->updated.empty()) << "pixel writes wait for Apply";
  texture->Apply();
  engine.Step();
  // The second step after Apply checks that the change is sent once and not again on each later
  // frame.
  engine.Step();
  ASSERT_EQ(video->updated.size(), 1u);
  EXPECT_EQ(video->updated[0].rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));

  // The backend copy goes with the last user of the texture.
  const TextureId id = video->created[0].id;
  // Three things keep the texture alive: the two sprites and the test's own handle. Both objects
  // go first, and the step carries out their destruction, so that the reset below releases the
  // last owner and triggers the destroy call.
  engine.Destroy(&r.object());
  engine.Destroy(engine.FindObject("b"));
  engine.Step();
  texture.reset();
  EXPECT_EQ(video->destroyed, std::vector<TextureId>{id});
}

TEST_F(RenderVideoTest, UnreadableTextureDropsItsPixelsAfterUpload) {
  LogCapture log;
  engine.CreateObject("Main")->AddComponent<Camera>();
  auto texture = Texture::Create(1, 1);
  texture->SetPixel(0, 0, {0, 1, 0, 1});
  // Passing true gives up the readable copy. Nothing has been drawn yet, so the pixels must
  // survive until the first upload, which is why the backend is still expected to receive the
  // green pixel.
  texture->Apply(true);
  engine.CreateObject("a")->AddComponent<SpriteRenderer>(Sprite::FromTexture(texture));
  engine.Step();
  ASSERT_EQ(video->created.size(), 1u);
  EXPECT_EQ(video->created[0].rgba, (std::vector<std::uint8_t>{0, 255, 0, 255}));
  EXPECT_FALSE(texture->readable());
  EXPECT_EQ(texture->GetPixel(0, 0), Color(0, 0, 0, 0));
  texture->GetPixel(0, 0);
  // The pixel was read twice after its data had gone. Both reads are answered, but only the first
  // one may log an error.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(ScreenTest, ReportsTheBackendsDrawableSizeIncludingZeroWhenMinimised) {
  auto v = std::make_unique<RecordingVideo>();
  // Taken before the move below, after which v is empty. The test needs the pointer to change the
  // size while the engine is running.
  RecordingVideo* video = v.get();
  Backends b;
  b.video = std::move(v);
  Engine engine(EngineConfig{}, std::move(b));
  video->width = 800;
  video->height = 600;
  EXPECT_EQ(Screen::Width(), 800);
  EXPECT_EQ(Screen::Height(), 600);
  // With no width or height there is no scale between pixels and world units, so the camera
  // conversions have nothing to divide by and must hand back their input.
  video->width = video->height = 0;
  EXPECT_EQ(Screen::Width(), 0);
  Camera& cam = engine.CreateObject("Main")->AddComponent<Camera>();
  EXPECT_EQ(cam.ScreenToWorld({12, 34, 5}), Vec3(12, 34, 5)) << "minimised: conversions return their input";
  EXPECT_EQ(cam.WorldToViewport({-1, 2, 0}), Vec3(-1, 2, 0));
}

// --- Camera ---------------------------------------------------------------------------------------

TEST_F(RenderTest, CameraConversionsMatchKnownPointsAndRoundTrip) {
  // Rotation is in degrees about z, and size is half the height of the view in world units. An
  // empty rect stands for the whole screen.
  struct CameraCase {
    const char* what;
    int screenW, screenH;
    Vec3 position;
    float rotation, size;
    ViewportRect rect;
  };
  const std::vector<CameraCase> cases = {
      {"portrait, centred", 540, 960, {0, 0, -10}, 0, 20, {}},
      {"moved and rotated", 1080, 1920, {12.5f, -3, -10}, 30, 17, {}},
      {"landscape viewport on the right half", 1600, 900, {-4, 8, 0}, -90, 5, {0.5f, 0.25f, 0.5f, 0.5f}},
  };
  // The points include some outside the view: the portrait case is only 11.25 units wide on each
  // side, so x = 100 is far off screen. Conversions must not clip. The differing z values check
  // that depth survives the trip too.
  const std::vector<Vec3> worldPoints = {{0, 0, 0}, {3, -7, 2}, {100, 40, 0}, {-0.25f, 19, 1}};
  for (const CameraCase& c : cases) {
    // There is no video backend here, so the screen size has to be set by hand for each case.
    Screen::SetHeadlessSize(c.screenW, c.screenH);
    ObjectRef o = engine.CreateObject("cam");
    o->transform().SetLocalPosition(c.position);
    o->transform().SetLocalEulerAngles({0, 0, c.rotation});
    Camera& cam = o->AddComponent<Camera>();
    cam.SetOrthographicSize(c.size);
    cam.SetRect(c.rect);

    // The viewport centre is the camera's position; its top edge is orthographicSize above it.
    const float left = c.rect.x * c.screenW, bottom = c.rect.y * c.screenH;
    // For the third case this gives left 800, bottom 225, width 800 and height 450, so the centre
    // is pixel (1200, 450) and the aspect is 16:9, the same as the whole screen.
    const float w = c.rect.width * c.screenW, h = c.rect.height * c.screenH;
    const Vec3 centre = cam.ScreenToWorld({left + w / 2, bottom + h / 2, 10});
    EXPECT_NEAR(centre.x, c.position.x, 1e-3f) << c.what;
    EXPECT_NEAR(centre.y, c.position.y, 1e-3f) << c.what;
    EXPECT_NEAR(centre.z, c.position.z + 10, 1e-3f) << c.what;
    const Vec3 topMiddle = cam.ViewportToWorld({0.5f, 1, 0});
    // Only the distance is checked, because the camera's rotation decides in which direction its
    // top edge lies. Using the point's own z in both vectors leaves just the distance in the
    // plane.
    EXPECT_NEAR((topMiddle - Vec3(c.position.x, c.position.y, topMiddle.z)).Length(), c.size, 1e-3f) << c.what;
    const Vec3 vp = cam.ScreenToViewport({left + w, bottom, 0});
    EXPECT_NEAR(vp.x, 1, 1e-5f) << c.what;
    EXPECT_NEAR(vp.y, 0, 1e-5f) << c.what;
    EXPECT_NEAR(cam.aspect(), w / h, 1e-5f) << c.what;

    for (Vec3 p : worldPoints) {
      // The x and y tolerance is wider than for z, because those coordinates are scaled to pixels
      // and back in float, at values that can reach thousands.
      const Vec3 back = cam.ScreenToWorld(cam.WorldToScreen(p));
      EXPECT_NEAR(back.x, p.x, 2e-3f) << c.what;
      EXPECT_NEAR(back.y, p.y, 2e-3f) << c.what;
      EXPECT_NEAR(back.z, p.z, 1e-4f) << c.what;
      const Vec3 viaViewport = cam.ViewportToWorld(cam.WorldToViewport(p));
      EXPECT_NEAR(viaViewport.x, p.x, 2e-3f) << c.what;
      EXPECT_NEAR(viaViewport.y, p.y, 2e-3f) << c.what;
    }
    engine.Destroy(o.get());
    engine.Step();
  }
}

TEST_F(RenderTest, CameraConversionsPointTheRightWay) {
  Screen::SetHeadlessSize(540, 960);
  Camera& cam = AddCamera("Main");
  cam.SetOrthographicSize(20);
  // Screen origin bottom-left, y up: the bottom-left pixel corner is the view's bottom-left.
  const Vec3 bl = cam.ScreenToWorld({0, 0, 0});
  // The half width is the half height times the aspect: 20 * 540 / 960 = 11.25, so the corner is
  // at (-11.25, -20).
  EXPECT_NEAR(bl.x, -20 * 540.0f / 960.0f, 1e-4f);
  EXPECT_NEAR(bl.y, -20, 1e-4f);
  // The view spans y from -20 to 20, so y = 10 is 30/40 of the way up, and 0.75 * 960 = 720. x = 0
  // is the middle of 540.
  const Vec3 s = cam.WorldToScreen({0, 10, 0});
  EXPECT_NEAR(s.x, 270, 1e-3f);
  EXPECT_NEAR(s.y, 720, 1e-3f);
  // A camera turned 90° counter-clockwise has its top edge towards world -x.
  cam.transform().SetLocalEulerAngles({0, 0, 90});
  // The point is 20 units from the camera, one full orthographic size along its turned up
  // direction, so it lands in the middle of the top edge.
  const Vec3 up = cam.WorldToViewport({-20, 0, 0});
  EXPECT_NEAR(up.x, 0.5f, 1e-5f);
  EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}

TEST_F(RenderTest, MainAndFindByNameSkipInactiveAndDisabledCameras) {
  EXPECT_EQ(Camera::Main(), nullptr);
  // The two unusable cameras are made first and marked as main, so a search that took the first
  // marked camera without checking its state would return the wrong one. This one also shares its
  // name with the valid camera made later.
  Camera& asleep = AddCamera("Main");
  asleep.SetMain(true);
  asleep.object().SetActive(false);
  Camera& off = AddCamera("Other");
  off.SetMain(true);
  off.SetEnabled(false);
  Camera& plain = AddCamera("CameraUI");
  Camera& main = AddCamera("Main");
  main.SetMain(true);
  EXPECT_EQ(Camera::Main(), &main);
  EXPECT_EQ(Camera::FindByName("CameraUI"), &plain);
  EXPECT_EQ(Camera::FindByName("Main"), &main);
  EXPECT_EQ(Camera::FindByName("Nobody"), nullptr);
  // Kept across scenes: searched before the scenes, though made later.
  Camera& kept = AddCamera("CameraUI");
  kept.SetMain(true);
  engine.KeepAcrossScenes(&kept.object());
  EXPECT_EQ(Camera::Main(), &kept);
  EXPECT_EQ(Camera::FindByName("CameraUI"), &kept);
  // Marked for destruction: no longer found, before and after it is gone.
  engine.Destroy(&kept.object());
  // Lookups must ignore the camera from the moment it is marked, before the step that removes it,
  // so no caller gets a camera that is about to disappear.
  EXPECT_EQ(Camera::Main(), &main);
  engine.Step();
  EXPECT_EQ(Camera::FindByName("CameraUI"), &plain);
}

// --- Textures -------------------------------------------------------------------------------------

TEST(TextureTest, PixelsRoundTripInEachFormat) {
  struct FormatCase {
    TextureFormat format;
    // What is read back differs from what was written. Channels are stored as bytes, so 0.5
    // becomes 127.5, rounded to 128, and 0.25 becomes 64. RGB8 has no alpha and reads as opaque;
    // A8 keeps only alpha and reads as white.
    Color written, read;
  };
  const std::vector<FormatCase> cases = {
      {TextureFormat::RGBA8, {1, 0.5f, 0, 0.25f}, Color::FromBytes(255, 128, 0, 64)},
      {TextureFormat::RGB8, {0.2f, 0.4f, 0.6f, 0.1f}, Color::FromBytes(51, 102, 153, 255)},
      {TextureFormat::A8, {0.2f, 0.4f, 0.6f, 0.5f}, Color::FromBytes(255, 255, 255, 128)},
  };
  for (const FormatCase& c : cases) {
    auto t = Texture::Create(3, 2, c.format);
    ASSERT_TRUE(t);
    // A new texture is all zero, but a channel the format does not store reads as 1. So blank A8
    // is transparent white, blank RGB8 opaque black and blank RGBA8 transparent black.
    EXPECT_EQ(t->GetPixel(1, 1),
              Color(c.format == TextureFormat::A8 ? 1.f : 0.f, c.format == TextureFormat::A8 ? 1.f : 0.f,
                    c.format == TextureFormat::A8 ? 1.f : 0.f, c.format == TextureFormat::RGB8 ? 1.f : 0.f))
        << "blank";
    t->SetPixel(2, 1, c.written);
    EXPECT_EQ(t->GetPixel(2, 1), c.read) << static_cast<int>(c.format);
    // In a 3 x 2 texture (9, 9) clamps to (2, 1), which is why that corner was the pixel written.
    EXPECT_EQ(t->GetPixel(9, 9), c.read) << "out of range clamps to the edge";
  }
  EXPECT_EQ(Texture::Create(0, 4), nullptr);
}

TEST(TextureTest, SetPixelsRunsBottomRowFirstAndRejectsWrongSizes) {
  auto t = Texture::Create(2, 2);
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
  // The list index is y * width + x with y = 0 at the bottom, so blue, at index 2, becomes pixel
  // (0, 1).
  ASSERT_TRUE(t->SetPixels(std::vector<Color>{red, green, blue, white}));
  EXPECT_EQ(t->GetPixel(0, 0), red);
  EXPECT_EQ(t->GetPixel(1, 0), green);
  EXPECT_EQ(t->GetPixel(0, 1), blue);
  EXPECT_EQ(t->GetPixels(), (std::vector<Color>{red, green, blue, white}));
  // The backend copy runs top row first.
  EXPECT_EQ(t->ToImage().rgba, (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 255, 255, 255,  //
                                                          255, 0, 0, 255, 0, 255, 0, 255}));
  // One colour for four pixels is refused as a whole; the read after it shows that nothing was
  // partly written.
  EXPECT_FALSE(t->SetPixels(std::vector<Color>{red}));
  EXPECT_EQ(t->GetPixel(0, 0), red);
}

TEST(TextureTest, SampleBilinearBlendsPixelCentresAndClampsAtEdges) {
  auto t = Texture::Create(2, 2);
  // Bottom row 0 and 1, top row 0.5 and 1 in red; alpha 1.
  t->SetPixels(std::vector<Color>{{0, 0, 0, 1}, {1, 0, 0, 1}, {0.2f, 0, 0, 1}, {0.6f, 0, 0, 1}});
  struct SampleCase {
    float u, v, red;
  };
  // Pixel centres lie half a pixel in, so the position is u * 2 - 0.5. For u = 0.375 that is 0.25,
  // a quarter of the way from red 0 to red 1. The top row holds 0.2 and 0.6, so halfway along it
  // gives 0.4. Positions beyond the outer centres take the edge pixel and do not wrap round.
  const std::vector<SampleCase> cases = {
      {0.25f, 0.25f, 0.0f},                     // the bottom-left pixel's centre
      {0.75f, 0.75f, 0.6f},                     // the top-right pixel's centre
      {0.5f, 0.25f, 0.5f},                      // between the bottom pair
      {0.5f, 0.5f, (0 + 1 + 0.2f + 0.6f) / 4},  // the middle: all four
      {0.0f, 0.0f, 0.0f},                       // corner: clamped to the edge pixel
      {1.0f, 0.0f, 1.0f},
      {-3.0f, 7.0f, 0.2f},     // far outside: still the edge
      {0.5f, 1.0f, 0.4f},      // top edge between its two pixels
      {0.375f, 0.25f, 0.25f},  // a quarter of the way to the next centre
  };
  for (const SampleCase& c : cases) {
    const Color s = t->SampleBilinear(c.u, c.v);
    EXPECT_NEAR(s.r, c.red, 1.0f / 255) << "u=" << c.u << " v=" << c.v;
    EXPECT_FLOAT_EQ(s.a, 1.0f);
  }
}

TEST(SpriteTest, FromTextureCentresThePivotAndRejectsBadRectangles) {
  LogCapture log;
  auto t = Texture::Create(64, 32);
  SpritePtr s = Sprite::FromTexture(t);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->pivot(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(s->rect(), (PixelRect{0, 0, 64, 32}));
  // With no scale given, 100 pixels make one unit: 64 / 100 = 0.64 and 32 / 100 = 0.32.
  EXPECT_EQ(s->size(), Vec2(0.64f, 0.32f));
  // The rectangle would end at 60 + 8 = 68, past the width of 64. The next two calls try an empty
  // width and a scale of zero, which could not be turned into a size in units.
  EXPECT_EQ(Sprite::Create(t, {60, 0, 8, 8}), nullptr);
  EXPECT_EQ(Sprite::Create(t, {0, 0, 0, 8}), nullptr);
  EXPECT_EQ(Sprite::Create(t, {0, 0, 8, 8}, {0.5f, 0.5f}, 0), nullptr);
  EXPECT_EQ(Sprite::FromTexture(nullptr), nullptr);
  // One warning for each refused call, counting the null texture: a caller gets nullptr and the
  // log says why.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
}

// --- Generated sprites ------------------------------------------------------------------------------

class SpritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("render_sprites_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ImageData image{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 0)};
    image.rgba[0] = 255;  // top-left red
    image.rgba[3] = 255;
    ASSERT_TRUE(SavePng((dir / "arrow.png").string(), image));
    std::ofstream(dir / "sprites.json") << R"({"sprites": [
      {"name": "arrow", "file": "arrow.png", "width": 3, "height": 2, "pixelsPerUnit": 10, "pivot": [0, 1]},
      {"name": "gone", "file": "gone.png", "width": 1, "height": 1, "pixelsPerUnit": 100, "pivot": [0.5, 0.5]},
      {"name": "escape", "file": "../arrow.png", "width": 3, "height": 2, "pixelsPerUnit": 10, "pivot": [0, 0]}
    ]})";
    // The sprite directory is shared by the whole process, so the old value is kept here and put
    // back in TearDown, before the temporary files are deleted.
    previous = Sprites::Directory();
    Sprites::SetDirectory(dir.string());
  }
  void TearDown() override {
    Sprites::SetDirectory(previous);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::string previous;
};

TEST_F(SpritesTest, LoadsListedSpritesWithTheirPivotAndScale) {
  SpritePtr s = Sprites::Get("arrow");
  ASSERT_TRUE(s);
  EXPECT_EQ(Sprites::Get("arrow"), s) << "cached";
  EXPECT_EQ(s->rect(), (PixelRect{0, 0, 3, 2}));
  EXPECT_EQ(s->pivot(), Vec2(0, 1));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 10);
  EXPECT_EQ(s->name(), "arrow");
  EXPECT_EQ(s->texture()->GetPixel(0, 1), Color(1, 0, 0, 1)) << "the file's top row is the texture's top row";
  EXPECT_EQ(s->texture()->GetPixel(0, 0), Color(0, 0, 0, 0));
}

TEST_F(SpritesTest, MissingSpritesWarnOnceAndGiveNothing) {
  LogCapture log;
  // Each name is asked for twice, so a warning repeated on every lookup would push the count below
  // past 3. "escape" is listed, but its file points outside the directory, so its entry is refused
  // and the name then counts as missing.
  for (const char* name : {"nope", "escape"}) {
    EXPECT_EQ(Sprites::Get(name), nullptr) << name;
    EXPECT_EQ(Sprites::Get(name), nullptr) << name;
  }
  EXPECT_TRUE(log.Contains("Missing sprite \"nope\""));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);  // nope, escape (at list reading, and missing)
}

// A listed sprite whose picture cannot be read is drawn as a magenta and black checker of its listed
// size, with its pivot and scale, so the game goes on and the fault shows; one error line names the
// file, however often the sprite is asked for. The same for every sprite of an unreadable atlas page,
// with one line for the page.
TEST_F(SpritesTest, UnreadablePicturesAreDrawnAsPlaceholdersWithOneLineNamingTheFile) {
  const std::vector<std::uint8_t> good = [&] {
    std::ifstream in(dir / "arrow.png", std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  // 33 bytes are the 8 of the PNG signature and the 25 of the IHDR chunk: 4 for length, 4 for
  // type, 13 of data and 4 of checksum. More than that must exist before the copy below may take
  // them.
  ASSERT_GT(good.size(), 33u);
  // The signature and IHDR, then an IDAT chunk that runs past the end of the file.
  std::vector<std::uint8_t> damaged(good.begin(), good.begin() + 33);
  // The first four bytes are the chunk length, highest byte first: 0x000186a0 is 100000, while
  // only 8 bytes follow the type.
  for (int b : {0, 1, 0x86, 0xa0, int{'I'}, int{'D'}, int{'A'}, int{'T'}, 1, 2, 3, 4, 5, 6, 7, 8})
    damaged.push_back(static_cast<std::uint8_t>(b));
  std::vector<std::uint8_t> huge = good;
  // Bytes 16 to 19 hold the width in IHDR, highest byte first. The height stays 2, which gives the
  // 100000 x 2 in the expected message.
  huge[16] = 0, huge[17] = 1, huge[18] = 0x86, huge[19] = 0xa0;  // 100000 pixels wide
  const auto write = [&](const char* file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write("damaged.png", damaged);
  write("huge.png", huge);
  write("page.png", damaged);
  std::ofstream(dir / "sprites.json", std::ios::trunc) << R"({"atlases": [{"file": "page.png"}], "sprites": [
      {"name": "gone", "file": "gone.png", "width": 20, "height": 12, "pixelsPerUnit": 10, "pivot": [0, 1]},
      {"name": "damaged", "file": "damaged.png", "width": 3, "height": 2},
      {"name": "huge", "file": "huge.png"},
      {"name": "left", "atlas": 0, "x": 0, "y": 0, "width": 9, "height": 4},
      {"name": "right", "atlas": 0, "x": 9, "y": 0, "width": 5, "height": 5}
    ]})";
  // Needed again after the list was rewritten, so that the new entries are used and not those from
  // SetUp.
  Sprites::SetDirectory(dir.string());
  // "huge" lists no size, so its placeholder falls back to the standard side. "left" and "right"
  // share one unreadable page and have no line of their own.
  const struct {
    const char* name;
    int width, height;
    const char* line;  // the start of its error line (none: the page's line)
  } cases[] = {
      {"gone", 20, 12, "gone.png: cannot be opened"},
      {"damaged", 3, 2, "damaged.png: the PNG chunk 'IDAT' runs past the end of the file"},
      {"huge", Sprites::kPlaceholderSide, Sprites::kPlaceholderSide, "huge.png: the PNG is 100000 x 2 pixels"},
      {"left", 9, 4, nullptr},
      {"right", 5, 5, nullptr},
  };
  LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpritePtr s = Sprites::Get(c.name);
    ASSERT_TRUE(s);
    EXPECT_EQ(Sprites::Get(c.name), s) << "cached";
    EXPECT_EQ(s->name(), c.name);
    EXPECT_EQ(s->rect(), (PixelRect{0, 0, c.width, c.height}));
    EXPECT_EQ(s->texture()->GetPixel(0, 0), Color(1, 0, 1, 1));
    // A picture no wider than one cell has no second cell to look at; reading there would clamp
    // back to the magenta edge.
    if (c.width > Sprites::kPlaceholderCell) {
      EXPECT_EQ(s->texture()->GetPixel(Sprites::kPlaceholderCell, 0), Color(0, 0, 0, 1)) << "a checker";
    }
    if (c.line) {
      // Each expected line begins with the file name, so joining it to the directory gives the
      // full path followed by the start of the message.
      const std::string file = (dir / c.line).string();
      EXPECT_TRUE(log.ContainsSubstring("Sprite \"" + std::string(c.name) + "\": " + file)) << file;
    }
  }
  EXPECT_EQ(Sprites::Get("gone")->pivot(), Vec2(0, 1));
  EXPECT_FLOAT_EQ(Sprites::Get("gone")->pixelsPerUnit(), 10);
  EXPECT_TRUE(
      log.Contains("Atlas page " + (dir / "page.png").string() +
                   ": the PNG chunk 'IDAT' runs past the end of the file; its sprites are drawn as placeholders"));
  // The four files are gone.png, damaged.png, huge.png and page.png. The page counts once, though
  // two sprites were asked for from it and every sprite was requested at least twice.
  EXPECT_EQ(log.Count(LogLevel::Error), 4u) << "one line a file";
  EXPECT_EQ(Sprites::Placeholders(), (std::vector<std::string>{"damaged", "gone", "huge", "left", "right"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// The art generator's lists: sprites as rectangles of shared atlas pages, rows counted from the top.
class AtlasSpritesTest : public SpritesTest {
 protected:
  // The base SetUp must run first: it creates the directory and remembers the previous one, which
  // the inherited TearDown relies on.
  void SetUp() override {
    SpritesTest::SetUp();
    ImageData page{8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 0)};
    // Coordinates count from the top-left, as in the image data. For example (5, 3) starts at byte
    // (3 * 8 + 5) * 4 = 116. Blue is left at zero.
    const auto paint = [&](int x, int y, std::uint8_t r, std::uint8_t g) {
      std::uint8_t* p = &page.rgba[(static_cast<std::size_t>(y) * 8 + x) * 4];
      p[0] = r, p[1] = g, p[3] = 255;
    };
    paint(1, 0, 255, 0);  // "top" covers x 1..2, rows 0..1 from the top
    paint(5, 3, 0, 255);  // "low" is the single pixel at x 5 in the bottom row
    ASSERT_TRUE(SavePng((dir / "atlas_0.png").string(), page));
    // The page is 8 x 4. "outside" ends at 7 + 2 = 9, "nopage" names a page that is not listed,
    // and "escaping" uses one outside the directory. For "tall", y plus height is 4294966000, too
    // large for a 32-bit int; a wrapped sum would be negative and slip past a simple upper limit.
    std::ofstream(dir / "sprites.json", std::ios::trunc)
        << R"({"atlases": [{"file": "atlas_0.png"}, {"file": "../x.png"}],
      "sprites": [
      {"name": "top", "atlas": 0, "x": 1, "y": 0, "width": 2, "height": 2, "pixelsPerUnit": 2, "pivot": [0, 0]},
      {"name": "low", "atlas": 0, "x": 5, "y": 3, "width": 1, "height": 1, "pixelsPerUnit": 100, "pivot": [0.5, 0.5]},
      {"name": "outside", "atlas": 0, "x": 7, "y": 3, "width": 2, "height": 1},
      {"name": "tall", "atlas": 0, "x": 0, "y": 2147483000, "width": 1, "height": 2147483000},
      {"name": "nopage", "atlas": 3, "x": 0, "y": 0, "width": 1, "height": 1},
      {"name": "negative", "atlas": 0, "x": -1, "y": 0, "width": 1, "height": 1},
      {"name": "escaping", "atlas": 1, "x": 0, "y": 0, "width": 1, "height": 1}
    ]})";
    Sprites::SetDirectory(dir.string());  // forget the first list
  }
};

TEST_F(AtlasSpritesTest, CutsListedRectanglesFromOneSharedTexture) {
  SpritePtr top = Sprites::Get("top"), low = Sprites::Get("low");
  ASSERT_TRUE(top && low);
  EXPECT_EQ(top->texture(), low->texture()) << "one page, one texture";
  // The list counts rows from the top, a sprite's rect from the bottom, so y becomes page height -
  // y - height: 4 - 0 - 2 = 2 for "top" and 4 - 3 - 1 = 0 for "low".
  EXPECT_EQ(top->rect(), (PixelRect{1, 2, 2, 2}));
  EXPECT_EQ(low->rect(), (PixelRect{5, 0, 1, 1}));
  EXPECT_EQ(top->pivot(), Vec2(0, 0));
  EXPECT_EQ(top->size(), Vec2(1, 1));
  EXPECT_EQ(top->texture()->GetPixel(1, 3), Color(1, 0, 0, 1)) << "the rectangle's top-left pixel";
  EXPECT_EQ(low->texture()->GetPixel(5, 0), Color(0, 1, 0, 1));
  float u0, v0, u1, v1;
  // Texture coordinates run down from the top again, so "low", in the bottom row, covers v from
  // 3/4 to 1 although its rect starts at y = 0.
  low->UvRect(u0, v0, u1, v1);
  EXPECT_FLOAT_EQ(u0, 5.0f / 8);
  EXPECT_FLOAT_EQ(u1, 6.0f / 8);
  EXPECT_FLOAT_EQ(v0, 3.0f / 4);
  EXPECT_FLOAT_EQ(v1, 1.0f);
}

TEST_F(AtlasSpritesTest, RectanglesOffTheirPageGiveNothing) {
  LogCapture log;
  for (const char* name : {"outside", "tall", "nopage", "negative", "escaping"}) {
    EXPECT_EQ(Sprites::Get(name), nullptr) << name;
    EXPECT_EQ(Sprites::Get(name), nullptr) << name;
  }
  EXPECT_TRUE(log.Contains("Missing sprite \"nopage\""));
  // Either wording is accepted: the bad page may be reported when the list is read or when the
  // sprite is asked for.
  EXPECT_TRUE(log.Contains("Sprite escaping: cannot load its atlas page") ||
              log.ContainsSubstring("atlas page without a plain file name"));
  // A bad entry costs only itself, not the rest of the list or the page it shares.
  EXPECT_TRUE(Sprites::Get("top")) << "the good ones still load";
}

TEST(SpritesWhiteTest, IsOneOpaqueWhiteUnit) {
  SpritePtr w = Sprites::White();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->size(), Vec2(1, 1));
  EXPECT_EQ(w->texture()->GetPixel(0, 0), Color(1, 1, 1, 1));
  // The same object is returned each time, which is what lets the draw list test compare a
  // record's sprite with White() directly.
  EXPECT_EQ(Sprites::White(), w);
}

}  // namespace
}  // namespace plat
