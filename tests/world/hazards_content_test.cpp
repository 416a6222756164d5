// The hazard and floor-device templates as the rooms use them: a pressure plate pressed by the real
// head and tail links, the ring of lights of the floor counter, and the break of an unstable wall
// with its burst of chips, its sound and its rubble.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Catalogue.hpp"
#include "content/RoomContent.hpp"
#include "content/SnakeContent.hpp"
#include "content/TailContent.hpp"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerArea.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "presentation/RandomSound.hpp"
#include "snake/SnakeMover.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/SwatchColorFader.hpp"
#include "world/FloorCounter.hpp"
#include "world/FloorCounterLight.hpp"
#include "world/PressureElement.hpp"
#include "world/RoomGeneratorSettings.hpp"
#include "world/TileType.hpp"
#include "world/UnstableWallElement.hpp"

using namespace plat;

namespace {

// Far from the plate and the wall, and apart: a lone link copy is lethal to the head.
constexpr Vec3 kAway{-30, -30, 0};
constexpr Vec3 kLinkAway{30, 30, 0};

// Fixture that rebuilds physics, preferences and the catalogue for each test, so elements,
// swatches and settings are reached by name, as the rooms reach them. A renamed template or swatch
// shows up here as a failed lookup.
class HazardContent : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics::Install(engine);
    PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
    content::RegisterCatalogue(engine);
  }

  // An unknown name records a failure and gives back an empty reference instead of spawning, so
  // callers assert on the result before they use it.
  ObjectRef SpawnTemplate(const char* name, Vec3 at = {}) {
    const TemplateRef t = engine.LoadTemplate(name);
    EXPECT_TRUE(t) << name;
    return t ? engine.Spawn(t, at) : ObjectRef();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  // The result is a reference, so the fallback for an unknown swatch is a static colour; a local
  // one would be gone by the time the caller reads it.
  static const Color& Swatch(const char* name) {
    const ColorSwatch* s = Assets::Load<ColorSwatch>(name);
    EXPECT_TRUE(s) << name;
    static const Color none{};
    return s ? s->color : none;
  }

  Engine engine;
};

TEST_F(HazardContent, ThePlateTileTypeBuildsAPlatePressedByTheHeadAndTheTailLinks) {
  const auto* settings = Assets::Load<RoomGeneratorSettings>("RegularRoomSettings");
  ASSERT_TRUE(settings);
  // Points into the settings' own list, so it holds only while that list is left unchanged. If two
  // types shared the symbol, the last one would win.
  const TileType* type = nullptr;
  for (const TileType& t : settings->tileTypes)
    if (t.symbol == 'p') type = &t;
  ASSERT_TRUE(type) << "the plate's symbol";

  ObjectRef plateObject = SpawnTemplate(type->template_.c_str(), {2, 3, 0});
  ASSERT_TRUE(plateObject);
  auto* plate = plateObject->GetComponent<PressureElement>();
  ASSERT_TRUE(plate && plate->_colorFader);
  SpriteRenderer* graphic = plate->_colorFader->GetSpriteRenderer();
  ASSERT_TRUE(graphic && graphic->sprite());
  EXPECT_EQ(graphic->object().name(), "Plate");
  EXPECT_TRUE(ColorSwatch::SameColor(graphic->color(), Swatch("swatches/PlateOff"))) << "off from the start";
  EXPECT_EQ(plateObject->GetComponentsInChildren<TriggerArea>(true).size(), 0u) << "nothing of its own presses it";

  content::AddSnakeHead().transform().SetPosition(kAway);
  content::RegisterCatalogue(plat::Engine::Current());
  ObjectRef link = SpawnTemplate(content::kTailLinkTemplate, kLinkAway);
  ASSERT_TRUE(link);
  Object* head = FindFirst<SnakeMover>() ? &FindFirst<SnakeMover>()->object() : nullptr;
  ASSERT_TRUE(head);
  engine.Step();
  ASSERT_FALSE(FindFirst<SnakeMover>()->IsDead());
  EXPECT_EQ(graphic->sortingOrder(), plateObject->GetComponent<SpriteRenderer>()->sortingOrder())
      << "the plate takes the cell's draw order, over the floor it lies on";

  // The plate is at (2, 3) and cells are one unit wide. The head at x 2.6 is centred 0.6 away,
  // beyond the border at 2.5, so only the extent of its area can press the plate. A link centred
  // in the next cell, at x 3, must not reach it.
  struct Case {
    const char* what;
    Vec3 head, link;
    bool pressed;
  } cases[] = {
      {"nothing on it", kAway, kLinkAway, false},
      {"the head", {2, 3, 0}, kLinkAway, true},
      {"a tail link", kAway, {2, 3, 0}, true},
      {"a tail link in the next cell", kAway, {3, 3, 0}, false},
      {"the head halfway out of the next cell", {2.6f, 3, 0}, kLinkAway, true},
  };
  // The cases share one plate and run in order, so each also checks the change from the one
  // before: the fourth, for example, has to release what the third pressed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    head->transform().SetPosition(c.head);
    link->transform().SetPosition(c.link);
    // Asked straight after the moves with no step between, so the answer has to come from the
    // present positions and not from those of the last step.
    EXPECT_EQ(plate->CheckOverLap(), c.pressed);
    Steps(30);  // the fader's timing, 0.15 s
    EXPECT_TRUE(ColorSwatch::SameColor(graphic->color(), Swatch(c.pressed ? "swatches/PlateOn" : "swatches/PlateOff")));
    EXPECT_NEAR(graphic->transform().localScale().x, c.pressed ? 0.8f : 1.0f, 1e-4f);
  }
}

TEST_F(HazardContent, TheFloorCounterMakesTenLightsThatGrowAndColourWhenLit) {
  ObjectRef ring = SpawnTemplate("elements/FloorCounter", {1, 1, 0});
  ASSERT_TRUE(ring);
  auto* counter = ring->GetComponent<FloorCounter>();
  ASSERT_TRUE(counter);
  ASSERT_EQ(counter->_lights.size(), 10u);
  // The argument is the index of the last light to be lit, counted from zero, so 3 lights four of
  // them: 0, 1, 2 and 3.
  counter->LightUntilX(3);
  Steps(30);
  // Checks the unlit lights too: indices 4 to 9 must be back at scale 1 and in the off colour
  // after the fade.
  for (std::size_t i = 0; i < counter->_lights.size(); ++i) {
    SCOPED_TRACE(i);
    FloorCounterLight* light = counter->_lights[i].get();
    ASSERT_TRUE(light && light->colorFader);
    const bool on = i <= 3;
    EXPECT_EQ(light->IsOn(), on);
    EXPECT_EQ(light->object().parent(), ring.get());
    EXPECT_NEAR(light->transform().localScale().x, on ? 1.2f : 1.0f, 1e-4f);
    SpriteRenderer* r = light->colorFader->GetSpriteRenderer();
    ASSERT_TRUE(r && r->sprite());
    EXPECT_TRUE(
        ColorSwatch::SameColor(r->color(), Swatch(on ? "swatches/CounterLightOn" : "swatches/CounterLightOff")));
  }
}

TEST_F(HazardContent, ABrokenUnstableWallBurstsSoundsAndLeavesRubble) {
  ObjectRef wallObject = SpawnTemplate("elements/UnstableWall");
  ASSERT_TRUE(wallObject);
  auto* wall = wallObject->GetComponent<UnstableWallElement>();
  ASSERT_TRUE(wall && wall->particleTemplate) << "its burst template is known";
  auto* sound = dynamic_cast<RandomSound*>(wall->hitSound.get());
  ASSERT_TRUE(sound);
  ASSERT_EQ(sound->_sounds.size(), 1u);
  AudioSource* source = sound->_sounds[0].get();
  ASSERT_TRUE(source && source->clip());
  // Compares pointers, not contents, so it relies on loading one name twice giving the same clip
  // object.
  EXPECT_EQ(source->clip().get(), AudioClip::Load("wall_break").get());
  ASSERT_TRUE(wall->_debris);
  EXPECT_FALSE(wall->_debris->activeSelf());

  Object& head = content::AddSnakeHead();
  auto* mover = head.GetComponent<SnakeMover>();
  ASSERT_TRUE(mover);
  // Has to be set before the step in which the head touches the wall; without it the touch would
  // kill the head instead of breaking the wall.
  mover->SetCrusher(true);
  head.transform().SetPosition({-0.6f, 0, 0});  // 30 % into a move onto the wall
  engine.Step();
  ASSERT_TRUE(wall->hit);
  EXPECT_FALSE(mover->IsDead());
  EXPECT_TRUE(source->isPlaying()) << "the break is heard";
  EXPECT_TRUE(wall->_debris->activeSelf());
  const auto* rubble = wall->_debris->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(rubble && rubble->sprite());
  EXPECT_EQ(rubble->sprite()->name(), "rubble");

  engine.Step();  // the burst starts
  ParticleSystem* burst = nullptr;
  // The search includes inactive objects and keeps the last system found, which is enough as the
  // wall is expected to make a single burst.
  for (ParticleSystem* p : wallObject->GetComponentsInChildren<ParticleSystem>(true)) burst = p;
  ASSERT_TRUE(burst) << "made under the wall";
  EXPECT_GT(burst->particleCount(), 0);
  Steps(64);
  // Two separate conditions: the system has stopped playing, and the particles it had thrown have
  // run out. A looping burst would fail here.
  EXPECT_FALSE(burst->isPlaying()) << "one burst, then done";
  EXPECT_EQ(burst->particleCount(), 0);
}

}  // namespace
