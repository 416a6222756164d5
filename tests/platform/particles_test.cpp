// Particle systems, run headless at 1/64 s: emission counts, playback control, motion and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/Video.h"
#include "platform/scene/Engine.h"
#include "platform/testing/Frames.h"

namespace plat {
namespace {

// An emitter whose particles neither move nor die, so counts are exactly what was emitted.
ParticleSystem& AddCounter(Engine& engine, const std::string& name = "fx") {
  // The settings are made before a frame has run, so a test can override them or add its own
  // before the system starts. A life of 100 s outlasts the longest run here, 192 frames or 3 s,
  // which is why a falling count can't be mistaken for missing emission.
  ParticleSystem& ps = engine.CreateObject(name)->AddComponent<ParticleSystem>();
  ps.startLifetime = 100;
  ps.startSpeed = 0;
  ps.shape = ParticleShape::Point;
  return ps;
}

using plat::testkit::RunFrames;

// One row of the emission table. A burst is written as time, count, then optionally cycles and
// interval, so {0, 2, 3, 0.25f} emits 2 particles at 0, 0.25 and 0.5 s. The defaults of the last
// two fields keep lifetime and the cap out of play in rows that leave them out.
struct EmissionCase {
  const char* name;
  float rate;
  std::vector<ParticleBurst> bursts;
  float duration;
  bool looping;
  int frames;
  int expected;
  float lifetime = 100;
  int maxParticles = 1000;
};

TEST(ParticleEmissionTest, RateAndBurstsEmitTheExpectedCounts) {
  const std::vector<EmissionCase> cases = {
      {"rate 10 for 1 s", 10, {}, 5, true, 64, 10},
      {"rate 10 for 0.5 s", 10, {}, 5, true, 32, 5},
      {"rate 10, first particle not yet due at 0.094 s", 10, {}, 5, true, 6, 0},
      {"rate 10, first particle due by 0.109 s", 10, {}, 5, true, 7, 1},
      {"rate across a loop wrap", 10, {}, 0.3f, true, 64, 10},
      {"burst at 0 fires in the first frame", 0, {{0, 7}}, 5, true, 1, 7},
      {"burst at 0.5 not yet at 0.484 s", 0, {{0.5f, 3}}, 5, true, 31, 0},
      {"burst at 0.5 fires at 0.5 s", 0, {{0.5f, 3}}, 5, true, 32, 3},
      {"burst with 3 cycles 0.25 s apart", 0, {{0, 2, 3, 0.25f}}, 5, true, 64, 6},
      {"burst at 0 refires each cycle: two cycles begun", 0, {{0, 4}}, 1, true, 127, 8},
      {"burst at 0 refires each cycle: the third begins at 2 s", 0, {{0, 4}}, 1, true, 128, 12},
      {"looping: a burst at the duration never fires", 0, {{1, 4}}, 1, true, 192, 0},
      {"non-looping: a burst at the duration fires", 0, {{1, 2}}, 1, false, 64, 2},
      {"non-looping: emission ends with the cycle", 10, {}, 1, false, 192, 10},
      {"rate and burst together", 10, {{0.25f, 5}}, 5, true, 64, 15},
      {"max particles caps emission", 10, {}, 5, true, 64, 5, 100, 5},
      {"short lives: only those younger than 0.25 s remain", 10, {}, 5, true, 64, 3, 0.25f},
  };
  for (const EmissionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each row starts emission time and the particle count from zero.
    Engine engine;
    ParticleSystem& ps = AddCounter(engine);
    ps.rateOverTime = c.rate;
    ps.bursts = c.bursts;
    ps.duration = c.duration;
    ps.looping = c.looping;
    ps.startLifetime = c.lifetime;
    ps.maxParticles = c.maxParticles;
    RunFrames(engine, c.frames);
    EXPECT_EQ(ps.particleCount(), c.expected);
  }
}

// Three systems with the same burst at 0 differ only in how they are started, so a count of 1 or 0
// after one frame tells directly whether a system advanced.
TEST(ParticlePlaybackTest, PlayOnAwakeStartsAtTheStartStepAndOnlyStartedActiveSystemsAdvance) {
  Engine engine;
  ParticleSystem& awake = AddCounter(engine, "awake");
  awake.bursts = {{0, 1}};
  ParticleSystem& manual = AddCounter(engine, "manual");
  manual.bursts = {{0, 1}};
  // Has to be set before the first frame, because the start step is where playOnAwake takes
  // effect.
  manual.playOnAwake = false;
  ParticleSystem& hidden = AddCounter(engine, "hidden");
  hidden.bursts = {{0, 1}};

  EXPECT_FALSE(awake.isPlaying()) << "nothing plays before the start step";
  hidden.object().SetActive(false);
  RunFrames(engine, 1);
  EXPECT_TRUE(awake.isPlaying());
  EXPECT_EQ(awake.particleCount(), 1);
  EXPECT_FALSE(manual.isPlaying());
  EXPECT_EQ(manual.particleCount(), 0);
  EXPECT_EQ(hidden.particleCount(), 0) << "an inactive system does not advance";

  // Playing by hand between frames begins at time 0. The next frame advances the system one step,
  // which fires the burst at 0 and leaves the time at 1/64 s.
  manual.Play();
  RunFrames(engine, 1);
  EXPECT_EQ(manual.particleCount(), 1);
  EXPECT_FLOAT_EQ(manual.time(), 1.0f / 64);
}

// Stop and clear are separate effects: a stopped system emits nothing more but still ages its
// particles each frame. The burst's two particles die at 0.5 s and the last one from the rate,
// emitted at 0.2 s, at 0.7 s, so all four are alive at 0.375 s and gone at 0.75 s.
TEST(ParticlePlaybackTest, StopEndsEmissionAndLetsParticlesDieUnlessCleared) {
  Engine engine;
  ParticleSystem& ps = AddCounter(engine);
  ps.rateOverTime = 10;
  ps.bursts = {{0, 2}};
  ps.startLifetime = 0.5f;
  RunFrames(engine, 16);  // 0.25 s: the burst and two from the rate
  ASSERT_EQ(ps.particleCount(), 4);

  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  RunFrames(engine, 8);
  EXPECT_EQ(ps.particleCount(), 4) << "no new particles, the old ones live on";
  RunFrames(engine, 24);  // 0.75 s: all past their 0.5 s
  EXPECT_EQ(ps.particleCount(), 0);

  ps.Play();
  // One frame is too short for the rate to contribute, since its first particle is due at 0.1 s,
  // so the count of 2 is the burst alone.
  RunFrames(engine, 1);
  EXPECT_EQ(ps.particleCount(), 2) << "Play after Stop starts a new cycle: the burst at 0 fires again";
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0) << "Stop(clear) removes every particle at once";
  EXPECT_FALSE(ps.isPlaying());
}

// Speed and gravity are switched on here so that a particle which advanced during the pause would
// show a changed position. The comparisons are exact because a held system computes nothing.
TEST(ParticlePlaybackTest, PauseHoldsEverythingStillAndPlayContinuesWhereItWas) {
  Engine engine;
  ParticleSystem& ps = AddCounter(engine);
  ps.rateOverTime = 10;
  ps.bursts = {{0, 1}};
  ps.startSpeed = 2;
  ps.gravityModifier = 1;
  RunFrames(engine, 16);
  ASSERT_EQ(ps.particleCount(), 3);
  // A copy, so that it still holds the old values after the 64 paused frames.
  const std::vector<Particle> before = ps.particles();
  const float timeBefore = ps.time();

  ps.Pause();
  EXPECT_TRUE(ps.isPaused());
  EXPECT_FALSE(ps.isPlaying()) << "a paused system does not read as playing";
  RunFrames(engine, 64);
  ASSERT_EQ(ps.particleCount(), 3);
  EXPECT_EQ(ps.time(), timeBefore);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(ps.particles()[i].position, before[i].position);
    EXPECT_EQ(ps.particles()[i].age, before[i].age);
  }

  ps.Pause();  // a second pause changes nothing
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(ps.isPaused());
  // Time goes on from 0.25 s to 0.5 s. The burst's one particle plus five from the rate, at 0.1 to
  // 0.5 s, make 6; a restart would have fired the burst a second time.
  RunFrames(engine, 16);
  EXPECT_FLOAT_EQ(ps.time(), 0.5f) << "resumed, not restarted";
  EXPECT_EQ(ps.particleCount(), 6) << "the burst at 0 did not fire again";

  ps.Stop();
  ps.Pause();
  EXPECT_FALSE(ps.isPaused()) << "only a playing system pauses";
}

// A non-looping system passes through a state where it plays without emitting: the cycle ends at
// 0.5 s, but it counts as playing until its last particle dies. The burst at 0 with a life of 1 s
// is gone exactly at frame 64, when age reaches lifetime.
TEST(ParticlePlaybackTest, NonLoopingSystemStopsOnceItsCycleIsOverAndItsParticlesAreGone) {
  Engine engine;
  ParticleSystem& ps = AddCounter(engine);
  ps.looping = false;
  ps.duration = 0.5f;
  ps.rateOverTime = 0;
  ps.bursts = {{0, 3}};
  ps.startLifetime = 1;
  RunFrames(engine, 48);  // 0.75 s: the cycle is over, particles still alive
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_EQ(ps.particleCount(), 3);
  EXPECT_FLOAT_EQ(ps.Duration(), 0.5f);
  RunFrames(engine, 16);  // 1 s: they die
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

// The particles of one emitter after one second, either stepped by the frame loop or simulated at once.
std::vector<Particle> OneSecondOf(bool simulate, std::uint64_t seed = 0) {
  // Burst times and the duration fall between frames (0.21 s is frame 13.44, 0.7 s is frame 44.8),
  // and the start values are ranges that need random draws. Both paths therefore agree only if
  // they step time alike and draw in the same order.
  EngineConfig config;
  config.seed = seed;
  Engine engine(config);
  ParticleSystem& ps = engine.CreateObject("fx")->AddComponent<ParticleSystem>();
  ps.object().transform().SetLocalPosition({3, 1, 0});
  ps.object().transform().SetLocalEulerAngles({0, 0, 30});
  ps.rateOverTime = 25;
  ps.bursts = {{0.21f, 5}, {0.61f, 4}};
  ps.duration = 0.7f;
  ps.startLifetime = {0.4f, 2};
  ps.startSpeed = {1, 4};
  ps.startRotation = {0, 3};
  ps.gravityModifier = 0.5f;
  ps.simulationSpace = SimulationSpace::World;
  if (simulate) {
    // No frame runs on this path, so there is no start step to begin playback and Play is called
    // by hand. One second at a duration of 0.7 s wraps once, which leaves the cycle time at 0.3 s.
    ps.Play();
    ps.Simulate(1);
    EXPECT_TRUE(ps.isPlaying()) << "simulating keeps a playing system playing";
    EXPECT_NEAR(ps.time(), 0.3f, 1e-6);
  } else {
    RunFrames(engine, 64);
  }
  // Returned by value, since the engine and its particle system end with this function.
  return ps.particles();
}

// Lifetime and rotation are drawn once at emission and must match exactly, which shows that both
// runs used the same random sequence. Position, velocity and age build up over the steps and get a
// small tolerance. The sizes are asserted first because the loop indexes both vectors.
TEST(ParticleSimulateTest, OneSimulatedSecondEqualsSixtyFourFrames) {
  const std::vector<Particle> stepped = OneSecondOf(false);
  const std::vector<Particle> simulated = OneSecondOf(true);
  ASSERT_GT(stepped.size(), 20u);
  ASSERT_EQ(simulated.size(), stepped.size());
  for (std::size_t i = 0; i < stepped.size(); ++i) {
    SCOPED_TRACE("particle " + std::to_string(i));
    EXPECT_NEAR(simulated[i].position.x, stepped[i].position.x, 1e-4);
    EXPECT_NEAR(simulated[i].position.y, stepped[i].position.y, 1e-4);
    EXPECT_NEAR(simulated[i].velocity.y, stepped[i].velocity.y, 1e-4);
    EXPECT_NEAR(simulated[i].age, stepped[i].age, 1e-5);
    EXPECT_EQ(simulated[i].lifetime, stepped[i].lifetime);
    EXPECT_EQ(simulated[i].rotation, stepped[i].rotation);
  }
}

// Simulated time and frame time add up on one clock: 1/64 s + 0.5 s gives 5 particles at rate 10,
// 31 more frames reach 1 s and 10, and the simulation during the pause reaches 1.5 s and 15.
TEST(ParticleSimulateTest, SimulateContinuesFromTheCurrentStateAndKeepsAPauseInPlace) {
  Engine engine;
  ParticleSystem& ps = AddCounter(engine);
  ps.rateOverTime = 10;
  RunFrames(engine, 1);
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.particleCount(), 5);
  RunFrames(engine, 31);  // one frame + 0.5 s + 31 frames = 1 s
  EXPECT_EQ(ps.particleCount(), 10) << "frames carry on from the simulated state";
  EXPECT_FLOAT_EQ(ps.time(), 1.0f);

  ps.Pause();
  ps.Simulate(0.5f);
  EXPECT_EQ(ps.particleCount(), 15) << "an explicit simulation also advances a paused system";
  EXPECT_TRUE(ps.isPaused()) << "and leaves it paused";
  RunFrames(engine, 32);
  EXPECT_EQ(ps.particleCount(), 15);
}

TEST(ParticleSimulateTest, EmissionFollowsTheEngineSeedAndNeverDrawsFromTheGameGenerator) {
  // Saved before the first engine is made, so the later comparison covers the construction of
  // three engines as well as their emission.
  const Random::State gameBefore = EngineRandom().SaveState();
  const std::vector<Particle> a = OneSecondOf(true, 0);
  const std::vector<Particle> b = OneSecondOf(true, 0);
  const std::vector<Particle> c = OneSecondOf(true, 99);
  EXPECT_TRUE(EngineRandom().SaveState() == gameBefore) << "the game's generator did not move";
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(a[0].position, b[0].position) << "same seed, same particles";
  EXPECT_NE(a[0].lifetime, c[0].lifetime) << "another seed, other particles";

  // Two emitters in one engine do not repeat each other.
  Engine engine;
  ParticleSystem& first = AddCounter(engine, "first");
  ParticleSystem& second = AddCounter(engine, "second");
  for (ParticleSystem* ps : {&first, &second}) {
    // The range is wide so that two emitters drawing different numbers get clearly different
    // lifetimes. Had they shared a sequence, their first particles would match.
    ps->startLifetime = {1, 100};
    ps->bursts = {{0, 1}};
  }
  RunFrames(engine, 1);
  EXPECT_NE(first.particles().at(0).lifetime, second.particles().at(0).lifetime);
}

// Places 200 random particles per shape and checks each against the geometry of that shape, so the
// test holds for whatever values the generator draws.
TEST(ParticleMotionTest, ShapesAndSimulationSpacesPlaceAndAimParticles) {
  struct Case {
    const char* name;
    ParticleShape shape;
    float rotationDeg;
    SimulationSpace space;
  };
  const Case cases[] = {
      {"point", ParticleShape::Point, 0, SimulationSpace::Local},
      {"circle", ParticleShape::Circle, 0, SimulationSpace::Local},
      {"cone", ParticleShape::Cone, 0, SimulationSpace::Local},
      {"cone turned 90 degrees, world space", ParticleShape::Cone, 90, SimulationSpace::World},
  };
  constexpr float kRadius = 2, kAngle = 20, kSpeed = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    ParticleSystem& ps = AddCounter(engine);
    ps.object().transform().SetLocalEulerAngles({0, 0, c.rotationDeg});
    ps.shape = c.shape;
    ps.radius = kRadius;
    ps.coneAngle = kAngle;
    ps.startSpeed = kSpeed;
    ps.simulationSpace = c.space;
    ps.rateOverTime = 0;
    ps.Play();
    ps.bursts = {{0, 200}};
    // At speed 3 a particle moves at most 0.000003 units in this time, far below the 1e-4
    // tolerance, so its position still shows where it was emitted.
    ps.Simulate(1e-6f);  // emitted, not yet moved
    ASSERT_EQ(ps.particleCount(), 200);
    for (const Particle& p : ps.particles()) {
      const Vec2 v = p.velocity;
      ASSERT_NEAR(v.Length(), kSpeed, 1e-4);
      const float pos = p.position.Length();
      switch (c.shape) {
        case ParticleShape::Point:
          ASSERT_LT(pos, 1e-4);
          break;
        case ParticleShape::Circle:
          ASSERT_LE(pos, kRadius + 1e-4);
          // Close to the centre the direction from the centre is not well defined, so such
          // particles skip the check. For the others, the cosine between position and velocity
          // must be 1.
          if (pos > 1e-3) {
            ASSERT_NEAR((p.position.x * v.x + p.position.y * v.y) / (pos * kSpeed), 1, 1e-3) << "outwards";
          }
          break;
        case ParticleShape::Cone: {
          // Axis and base in the emitter's frame (world space has them turned with the object).
          const float t = c.rotationDeg * std::numbers::pi_v<float> / 180;
          // The cone opens along the emitter's own up direction. Unturned, the axis is (0, 1) and
          // the base runs along (1, 0); at 90 degrees they become (-1, 0) and (0, 1).
          const Vec2 axis{-std::sin(t), std::cos(t)}, across{std::cos(t), std::sin(t)};
          ASSERT_NEAR(p.position.x * axis.x + p.position.y * axis.y, 0, 1e-4) << "on the base";
          ASSERT_LE(std::abs(p.position.x * across.x + p.position.y * across.y), kRadius + 1e-4);
          // The velocity has length kSpeed, as asserted above, so this quotient is the cosine of
          // the angle to the axis. It must not fall below cos 20 degrees, about 0.94.
          const float cosToAxis = (v.x * axis.x + v.y * axis.y) / kSpeed;
          ASSERT_GE(cosToAxis, std::cos(kAngle * std::numbers::pi_v<float> / 180) - 1e-4) << "inside the cone";
          break;
        }
      }
    }
  }
}

TEST(ParticleMotionTest, GravityAndTheSimulationSpaceMoveParticles) {
  Engine engine;
  ParticleSystem& world = AddCounter(engine, "world");
  ParticleSystem& local = AddCounter(engine, "local");
  for (ParticleSystem* ps : {&world, &local}) {
    ps->rateOverTime = 0;
    ps->bursts = {{0, 1}};
    ps->gravityModifier = 2;
  }
  world.simulationSpace = SimulationSpace::World;
  world.object().transform().SetLocalPosition({5, 0, 0});
  RunFrames(engine, 64);  // emitted at the start of frame 1's step, so exactly 1 s old
  const float t = 1;
  // The expected fall is 9.81 units. The tolerance is tight enough to require the exact parabola:
  // updating the velocity first and then moving by it would give about 9.96 after 64 steps.
  EXPECT_NEAR(world.particles().at(0).position.y, -0.5f * 2 * 9.81f * t * t, 1e-3);
  EXPECT_NEAR(world.particles().at(0).position.x, 5, 1e-5) << "world space starts at the emitter";

  const Vec2 worldBefore = world.particles()[0].position;
  const Vec2 localBefore = local.particles()[0].position;
  // Both emitters jump sideways, but the particles keep the velocity they gained from gravity and
  // go on moving in y. That is why only x is compared below.
  world.object().transform().SetLocalPosition({-5, 0, 0});
  local.object().transform().SetLocalPosition({-5, 0, 0});
  world.gravityModifier = local.gravityModifier = 0;
  RunFrames(engine, 1);
  EXPECT_NEAR(world.particles()[0].position.x, worldBefore.x, 1e-4) << "world particles stay behind";
  EXPECT_NEAR(local.particles()[0].position.x, localBefore.x, 1e-4) << "local particles keep their local place";
}

// Captures the quads the renderer hands to a backend.
class QuadVideo final : public IVideo {
 public:
  bool Init(const VideoConfig&) override { return true; }
  // Ids count up from 1, so each texture gets its own.
  TextureId CreateTexture(const ImageData&, bool) override { return next++; }
  void UpdateTexture(TextureId, const ImageData&) override {}
  void DestroyTexture(TextureId) override {}
  int DrawableWidth() const override { return 540; }
  int DrawableHeight() const override { return 960; }
  // Clearing here means that, after a run of several frames, passes holds those of the last frame
  // alone.
  void BeginFrame() override { passes.clear(); }
  void Draw(const DrawPass& pass) override { passes.push_back(pass); }
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  void SetFullscreen(bool) override {}
  bool IsFullscreen() const override { return false; }
  TextureId next = 1;
  std::vector<DrawPass> passes;
};

class ParticleDrawTest : public ::testing::Test {
 protected:
  // Keeps a raw pointer to the video before ownership moves into the backends, so a test can read
  // the recorded passes while the engine owns the object. The pointer is valid as long as the
  // engine keeps its video.
  static Backends WithVideo(QuadVideo*& out) {
    Backends b;
    auto video = std::make_unique<QuadVideo>();
    out = video.get();
    b.video = std::move(video);
    return b;
  }
  ParticleDrawTest() : engine(EngineConfig{}, WithVideo(video)) {
    camera = &engine.CreateObject("camera")->AddComponent<Camera>();
  }
  // Must be declared before engine. Members initialise in declaration order, so the null is
  // written first and WithVideo then sets the pointer while building the engine; the other way
  // round, the null would overwrite it.
  QuadVideo* video = nullptr;
  Engine engine;
  Camera* camera = nullptr;
};

TEST_F(ParticleDrawTest, ParticlesDrawAsQuadsSortedWithTheSpritesAndCulledByLayer) {
  // Made before the renderer: the facility connects to it once it exists.
  ParticleSystem& ps = AddCounter(engine, "fx");
  Renderer& renderer = Renderer::Install(engine);
  ps.rateOverTime = 0;
  ps.bursts = {{0, 2}};
  ps.startColor = {1, 0.5f, 0.5f, 1};
  // White fading to transparent over the whole life. At 1 s of 2 s the alpha is 0.5, and green is
  // the start colour's 0.5 times 1.
  ps.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
  ps.startLifetime = 2;
  ps.SetSortingOrder(5);
  auto sprite = [&](const char* name, std::int32_t order) {
    engine.CreateObject(name)->AddComponent<SpriteRenderer>(Sprites::White()).SetSortingOrder(order);
  };
  sprite("below", 4);
  sprite("above", 6);
  RunFrames(engine, 64);  // the burst is 1 s old, half its life

  std::vector<std::string> names;
  // The order of the records is the order of drawing, so these names show the particles at order 5
  // between the sprites at 4 and 6.
  for (const DrawRecord& r : renderer.lastFrame()) names.push_back(r.object ? r.object->name() : "?");
  EXPECT_EQ(names, (std::vector<std::string>{"below", "fx", "fx", "above"}));
  const DrawRecord& quad = renderer.lastFrame()[1];
  EXPECT_EQ(quad.order, 5);
  ASSERT_TRUE(quad.sprite);
  const SpritePtr circle = Sprites::Get("circle");
  EXPECT_EQ(quad.sprite, circle ? circle : Sprites::White()) << "the default particle sprite";
  EXPECT_NEAR(quad.color.a, 0.5f, 1e-4) << "colour over life";
  EXPECT_FLOAT_EQ(quad.color.g, 0.5f) << "times the start colour";

  // Clears bit 3 alone, so the camera still sees the two sprites and their records are the two
  // that remain.
  camera->SetCullingMask(~(1u << 3));
  ps.object().SetLayer(3);
  RunFrames(engine, 1);
  EXPECT_EQ(renderer.lastFrame().size(), 2u) << "a camera that does not see the layer draws no particles";
}

TEST_F(ParticleDrawTest, QuadsSitAtTheParticleInWorldUnitsAndFollowALocalEmitter) {
  Renderer::Install(engine);
  ParticleSystem& ps = AddCounter(engine, "fx");
  ps.rateOverTime = 0;
  ps.bursts = {{0, 1}};
  ps.startSize = 0.5f;
  ps.sizeOverLifetime = HermiteCurve::Linear({{0, 1}, {1, 3}});
  ps.startLifetime = 2;
  // Particle rotation is in radians, unlike the transform's Euler angles, which are in degrees.
  ps.startRotation = std::numbers::pi_v<float> / 2;
  ps.object().transform().SetLocalPosition({2, 3, 0});
  RunFrames(engine, 1);
  // The particle was emitted while the emitter stood at x = 2. Drawing it at 4 shows that its
  // local position is combined with the emitter's transform at draw time.
  ps.object().transform().SetLocalPosition({4, 3, 0});
  RunFrames(engine, 1);
  ASSERT_EQ(video->passes.size(), 1u);
  ASSERT_EQ(video->passes[0].quads.size(), 1u);
  const DrawQuad& q = video->passes[0].quads[0];
  EXPECT_NEAR(q.transform.tx, 4, 1e-5) << "a local-space particle moves with its emitter";
  EXPECT_NEAR(q.transform.ty, 3, 1e-5);
  // The curve runs over the fraction of life, here 1/64, and goes from 1 to 3: 0.5 x (1 + 2/64) =
  // 0.5156.
  const float size = 0.5f * (1 + 2 * (2.0f / 64) / 2);  // age 2/64 s of a 2 s life
  // A quarter turn: the unit quad's x axis maps to +y, scaled by the size.
  EXPECT_NEAR(q.transform.a, 0, 1e-5);
  EXPECT_NEAR(q.transform.b, size, 1e-5);
}

}  // namespace
}  // namespace plat
