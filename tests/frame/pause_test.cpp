// The freeze facility: every pauseable kind, registration while frozen or mid-walk, the test key
// and scene loads. Headless at 1/64 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "../common/GameEngine.hpp"
#include "content/EconomyContent.hpp"
#include "content/PickupContent.hpp"
#include "economy/Currency.hpp"
#include "frame/Camera2DPause.hpp"
#include "frame/PauseManager.hpp"
#include "frame/Pauseable.hpp"
#include "frame/PauseableAnimator.hpp"
#include "frame/PauseableCustom.hpp"
#include "frame/PauseableParticleSystem.hpp"
#include "frame/PauseableRigidbody.hpp"
#include "frame/PauseableSound.hpp"
#include "frame/Trace.hpp"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/backend/headless/InputScriptInput.h"
#include "platform/physics/Physics.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/testing/Frames.h"
#include "presentation/RandomSound.hpp"
#include "run/GemExplosion.hpp"
#include "run/HighscoreEffect.hpp"
#include "run/PickupParticles.hpp"
#include "run/ScoreToken.hpp"
#include "world/DoorwayElement.hpp"
#include "world/Ledge.hpp"

using namespace plat;

namespace {

// Runs the freeze through real engine frames and checks that each pauseable kind stops and later
// gets back the state it had. World builds one object per kind, while Probe and CountingCustom
// record the calls they receive. Pauseables join the manager's list in their start step, so the
// tests run a frame between creating one and expecting it there. Pause and Resume then walk that
// list at once, and further frames show what the freeze holds back. PauseKeyTest drives the same
// manager through scripted key presses and reads the trace file it leaves.
constexpr float kDt = 1.0f / 64;

using plat::testkit::RunFrames;

// One channel at 48000 samples a second, so Tone(10) holds 480000 samples and does not run out
// within the few frames a test plays.
std::shared_ptr<const AudioClip> Tone(double seconds) {
  return AudioClip::FromSamples("tone", std::vector<float>(static_cast<std::size_t>(seconds * 48000), 0.25f), 1, 48000);
}

// Counts its own work, so a test sees exactly when the freeze holds it.
class CountingCustom : public PauseableCustom {
 public:
  int updates = 0, lates = 0, fixeds = 0;
  void UpdateWithPause() override { ++updates; }
  void LateUpdateWithPause() override { ++lates; }
  void FixedUpdateWithPause() override { ++fixeds; }
};

// A pauseable that can act on the list while the manager walks it.
class Probe : public Pauseable {
 public:
  int pauses = 0, resumes = 0;
  std::function<void()> onPause, onResume;
  // The guard makes pauses count real changes of state: a second Pause on a frozen probe returns
  // before the counter.
  void Pause() override {
    if (_paused) return;
    ++pauses;
    // The base call sets the flag before the callback runs, so a callback that thaws the manager
    // finds this probe paused and Resume can undo it.
    Pauseable::Pause();
    if (onPause) onPause();
  }
  void Resume() override {
    if (!_paused) return;
    ++resumes;
    Pauseable::Resume();
    if (onResume) onResume();
  }
};

// One of every kind, each on its own object, registered after the first frame.
struct World {
  Animator* animator;
  PauseableAnimator* pauseAnimator;
  ParticleSystem* particles;
  Body2D* body;
  AudioSource* sound;
  PauseableSound* pauseSound;
  Camera* camera;
  CountingCustom* custom;

  // Each component comes before its pauseable partner on the same object, and the values set here
  // are the ones the tests expect back after a thaw.
  explicit World(Engine& engine) {
    Object& a = *engine.CreateObject("animated");
    animator = &a.AddComponent<Animator>();
    // A speed other than the usual 1 shows that the old value was restored and not a default.
    animator->SetSpeed(1.5f);
    pauseAnimator = &a.AddComponent<PauseableAnimator>();

    Object& p = *engine.CreateObject("sparks");
    particles = &p.AddComponent<ParticleSystem>();
    // A lifetime this long keeps the particles alive for the whole test, so the effect does not
    // end by itself.
    particles->startLifetime = 100;
    p.AddComponent<PauseableParticleSystem>();

    Object& b = *engine.CreateObject("shell");
    body = &b.AddComponent<Body2D>();
    // Without gravity the velocity stays exactly (1, 2), so the checks after the thaw can compare
    // for equality.
    body->SetGravityScale(0);
    body->SetVelocity({1, 2});
    body->SetAngularVelocity(30);
    b.AddComponent<PauseableRigidbody>();

    Object& s = *engine.CreateObject("hum");
    sound = &s.AddComponent<AudioSource>();
    sound->SetClip(Tone(10));
    pauseSound = &s.AddComponent<PauseableSound>();

    Object& c = *engine.CreateObject("Main Camera");
    c.transform().SetLocalPosition({1, 2, -10});
    camera = &c.AddComponent<Camera>();
    camera->SetOrthographicSize(9);
    c.AddComponent<Camera2DPause>();

    custom = &engine.CreateObject("custom")->AddComponent<CountingCustom>();
    RunFrames(engine, 1);  // start steps: everything registers
    sound->Play();
  }
};

class PauseTest : public ::testing::Test {
 protected:
  // Physics and audio are installed before the test body runs, so they are in place when World
  // adds its Body2D and AudioSource.
  PauseTest() {
    Physics::Install(engine);
    AudioSystem::Install(engine, std::make_unique<VirtualAudioDevice>());
  }
  // Reads the singleton on each call, which also creates it if nothing has done so yet.
  PauseManager& Manager() { return *PauseManager::script(); }
  Engine engine;
};

TEST_F(PauseTest, FreezeHoldsEveryKindAndTheThawGivesEachItsStateBack) {
  World w(engine);
  RunFrames(engine, 4);
  // One entry each for the animator, particles, body, sound, camera and custom step.
  ASSERT_EQ(Manager()._pauseables.size(), 6u);
  ASSERT_TRUE(w.particles->isPlaying());
  const float soundTime = w.sound->time();
  const Vec3 shellAt = w.body->object().transform().position();
  const int updates = w.custom->updates;

  // The checks that follow run without a Step in between, so the freeze has to take hold inside
  // Pause itself.
  Manager().Pause();
  EXPECT_TRUE(Manager().IsPaused());
  EXPECT_EQ(w.animator->speed(), 0);
  EXPECT_TRUE(w.particles->isPaused());
  EXPECT_FALSE(w.body->simulated());
  EXPECT_TRUE(w.sound->isPaused());
  EXPECT_FALSE(w.sound->isPlaying());
  EXPECT_EQ(w.custom->deltaTime, 0);

  // Something tries to glide and zoom the camera during the freeze.
  w.camera->transform().SetLocalPosition({7, 7, -10});
  // The size differs from the 9 that World set, so finding 9 again after the frames means the
  // frozen camera overwrote this write.
  w.camera->SetOrthographicSize(3);
  RunFrames(engine, 8);
  EXPECT_EQ(w.camera->transform().position(), Vec3(1, 2, -10)) << "the late step put the camera back";
  EXPECT_EQ(w.camera->orthographicSize(), 9);
  EXPECT_EQ(w.body->object().transform().position(), shellAt) << "the body did not move";
  EXPECT_EQ(w.sound->time(), soundTime) << "the sound did not advance";
  EXPECT_EQ(w.custom->updates, updates) << "the custom step did not run";
  EXPECT_TRUE(w.sound->isPaused()) << "a frozen sound stays distinguishable from a finished one";

  Manager().Resume();
  EXPECT_FALSE(Manager().IsPaused());
  EXPECT_EQ(w.animator->speed(), 1.5f);
  EXPECT_TRUE(w.particles->isPlaying());
  EXPECT_TRUE(w.body->simulated());
  EXPECT_EQ(w.body->velocity(), Vec2(1, 2));
  EXPECT_EQ(w.body->angularVelocity(), 30);
  EXPECT_TRUE(w.sound->isPlaying());
  // The same move as during the freeze, followed by one frame. It must survive this time, which
  // shows that the late step no longer puts the old position back.
  w.camera->transform().SetLocalPosition({7, 7, -10});
  RunFrames(engine, 1);
  EXPECT_EQ(w.camera->transform().position(), Vec3(7, 7, -10)) << "the camera is free again";
  // Exactly one more than before the freeze: the eight frozen frames are not made up for on thaw.
  EXPECT_EQ(w.custom->updates, updates + 1);
  EXPECT_GT(w.sound->time(), soundTime);
}

TEST_F(PauseTest, PauseTwiceThenResumeOnceRunsEverythingAgain) {
  World w(engine);
  Manager().Pause();
  Manager().Pause();
  // A component frozen again on its own must not take its frozen state as the one to go back to.
  w.pauseAnimator->Pause();
  // The sound is already paused here. Reading that as "was not playing" would leave it silent
  // after the thaw.
  w.pauseSound->Pause();
  Manager().Resume();
  EXPECT_FALSE(Manager().IsPaused());
  // Had a repeated Pause saved the current speed, it would have saved 0 and the animator would
  // stand still here.
  EXPECT_EQ(w.animator->speed(), 1.5f);
  EXPECT_TRUE(w.particles->isPlaying());
  EXPECT_TRUE(w.body->simulated());
  EXPECT_EQ(w.body->velocity(), Vec2(1, 2));
  EXPECT_TRUE(w.sound->isPlaying());
  for (const Ref<Pauseable>& p : Manager()._pauseables) EXPECT_FALSE(p->IsPaused()) << p->object().name();

  Manager().Resume();  // resuming when not frozen does nothing
  EXPECT_EQ(w.animator->speed(), 1.5f);
}

TEST_F(PauseTest, ASoundStartedDuringTheFreezeIsPausedAndPlaysOnThaw) {
  World w(engine);
  w.sound->Stop();
  Manager().Pause();
  EXPECT_FALSE(w.sound->isPaused()) << "a stopped sound is left stopped";

  w.sound->Play();  // e.g. a pickup sound fired during the freeze
  // Play itself does not know about the freeze. The pauseable notices the running sound during the
  // frames and pauses it.
  RunFrames(engine, 3);
  EXPECT_TRUE(w.sound->isPaused());
  EXPECT_FALSE(w.sound->isPlaying());
  EXPECT_EQ(w.sound->time(), 0) << "caught before the audio sync: not a frame of it was heard";

  Manager().Resume();
  // The sound was stopped when Pause was called, so it plays now only because the start during the
  // freeze was remembered.
  EXPECT_TRUE(w.sound->isPlaying());
  RunFrames(engine, 1);
  EXPECT_GT(w.sound->time(), 0);

  // A sound that was stopped when the freeze began stays stopped on thaw.
  w.sound->Stop();
  Manager().Pause();
  // The same source was resumed by the thaw before, so this also shows that nothing of the earlier
  // freeze is left over to restart it.
  Manager().Resume();
  EXPECT_FALSE(w.sound->isPlaying());
  EXPECT_FALSE(w.sound->isPaused());
}

TEST_F(PauseTest, AParticleEffectThatWasNotPlayingStaysStoppedOnResume) {
  World w(engine);
  // Stopped before the freeze, so Pause has to leave it alone. Pausing it anyway would make Resume
  // start an effect that nobody was playing.
  w.particles->Stop();
  Manager().Pause();
  EXPECT_FALSE(w.particles->isPaused());
  Manager().Resume();
  EXPECT_FALSE(w.particles->isPlaying());
}

// The game goes on under the freeze: a death or an opening door may start an effect, a door closing
// or the run ending may stop one.
TEST_F(PauseTest, AParticleEffectStartedDuringTheFreezeIsHeldAndOneStoppedThenStaysStopped) {
  World w(engine);
  w.particles->Stop(true);
  Manager().Pause();
  w.particles->Play();
  RunFrames(engine, 1);
  EXPECT_TRUE(w.particles->isPaused()) << "caught at the end of the frame it started in";
  const float at = w.particles->time();
  const int count = w.particles->particleCount();
  RunFrames(engine, 5);
  EXPECT_EQ(w.particles->time(), at);
  EXPECT_EQ(w.particles->particleCount(), count);
  Manager().Resume();
  EXPECT_TRUE(w.particles->isPlaying());
  RunFrames(engine, 1);
  EXPECT_GT(w.particles->time(), at);

  // Held while playing, then stopped under the freeze: the thaw does not start it again.
  Manager().Pause();
  ASSERT_TRUE(w.particles->isPaused());
  w.particles->Stop();
  Manager().Resume();
  EXPECT_FALSE(w.particles->isPlaying());
  EXPECT_FALSE(w.particles->isPaused());
}

TEST_F(PauseTest, APauseableCreatedWhileFrozenStartsFrozen) {
  World w(engine);
  Manager().Pause();
  Object& late = *engine.CreateObject("late");
  Animator& animator = late.AddComponent<Animator>();
  // Set before the start step, so 2 is the speed that registration finds and saves before it puts
  // 0 in its place.
  animator.SetSpeed(2);
  late.AddComponent<PauseableAnimator>();
  RunFrames(engine, 1);
  EXPECT_EQ(animator.speed(), 0) << "registered at its start, frozen at once";
  Manager().Resume();
  EXPECT_EQ(animator.speed(), 2);
}

TEST_F(PauseTest, RegistrationIgnoresDuplicatesAndDestroyedPauseablesLeave) {
  Probe& probe = engine.CreateObject("probe")->AddComponent<Probe>();
  RunFrames(engine, 1);
  // The probe already joined in its start step, so this is a second Add and the list must stay at
  // one entry.
  Manager().Add(&probe);
  EXPECT_EQ(Manager()._pauseables.size(), 1u);
  Manager().Pause();
  EXPECT_EQ(probe.pauses, 1);
  Manager().Resume();

  engine.Destroy(&probe.object());
  RunFrames(engine, 1);
  // The entry leaves with the object. If it stayed, the next Pause would walk over a destroyed
  // component.
  EXPECT_TRUE(Manager()._pauseables.empty());
  Manager().Pause();  // nothing left to call
  EXPECT_TRUE(Manager().IsPaused());
}

TEST_F(PauseTest, PauseablesChangedDuringTheWalkAreHandledSafely) {
  // first destroys second and registers a newcomer during its Pause; a kind without its component
  // only flips its flag.
  Probe& first = engine.CreateObject("first")->AddComponent<Probe>();
  Probe& second = engine.CreateObject("second")->AddComponent<Probe>();
  PauseableAnimator& bare = engine.CreateObject("bare")->AddComponent<PauseableAnimator>();
  Probe& newcomer = engine.CreateObject("newcomer")->AddComponent<Probe>();
  newcomer.SetEnabled(false);  // keeps it from registering at its own start
  RunFrames(engine, 1);
  first.onPause = [&] {
    // The list order is first, second, bare, so second is destroyed while the walk has yet to
    // reach it.
    engine.Destroy(&second.object());
    // The manager must already count as frozen during the walk, because Add pauses a newcomer by
    // itself only then.
    Manager().Add(&newcomer);
  };
  // Removes the entry the resume walk is standing on. The ones behind it move up, and a walk that
  // took no account of this would skip bare and leave it frozen.
  first.onResume = [&] { Manager().Remove(&first); };

  Manager().Pause();
  EXPECT_EQ(second.pauses, 0) << "destroyed before its turn: skipped";
  EXPECT_EQ(newcomer.pauses, 1) << "added while frozen: paused once, by Add";
  EXPECT_TRUE(bare.IsPaused());
  Manager().Resume();
  EXPECT_EQ(newcomer.resumes, 1);
  EXPECT_FALSE(bare.IsPaused());
  EXPECT_EQ(first.resumes, 1);

  RunFrames(engine, 1);
  Manager().Pause();
  // Although first.onPause is still set, it is not called, because first is no longer in the list.
  EXPECT_EQ(first.pauses, 1) << "first left the list during the last walk";
  Manager().Resume();

  // A thaw from inside a Pause ends that walk: nobody after it is left frozen.
  first.onPause = nullptr;
  // The old callbacks refer to second, which is destroyed by now, and would change the list again,
  // so both are cleared before first rejoins.
  first.onResume = nullptr;
  Manager().Add(&first);  // now after newcomer
  // The list is now bare, newcomer, first. This callback thaws bare and newcomer while the outer
  // Pause is still under way. If that walk went on, it would freeze first under a manager that is
  // no longer frozen.
  newcomer.onPause = [&] { Manager().Resume(); };
  Manager().Pause();
  EXPECT_EQ(first.pauses, 1) << "the walk stopped at the thaw";
  EXPECT_FALSE(Manager().IsPaused());
  for (const Ref<Pauseable>& p : Manager()._pauseables) EXPECT_FALSE(p->IsPaused()) << p->object().name();
}

TEST_F(PauseTest, CustomStepsRunOnlyWhileNotFrozenAndTheirClocksSkipFrozenTime) {
  CountingCustom& custom = engine.CreateObject("custom")->AddComponent<CountingCustom>();
  RunFrames(engine, 10);
  Manager().Pause();
  // These ten frames must add nothing: the counts below are the ten before the freeze and the ten
  // after it.
  RunFrames(engine, 10);
  EXPECT_EQ(custom.deltaTime, 0);
  EXPECT_EQ(custom.deltaTimeFixed, 0);
  Manager().Resume();
  RunFrames(engine, 10);
  EXPECT_EQ(custom.updates, 20);
  EXPECT_EQ(custom.lates, 20);
  // The fixed step runs once per frame here, because fixed time and frame time advance by the same
  // amount.
  EXPECT_EQ(custom.fixeds, 20);
  // 20 frames of 1/64 s give 0.3125 s. With the frozen frames included it would be 30/64 s.
  EXPECT_FLOAT_EQ(custom.totalTime, 20 * kDt);
  EXPECT_FLOAT_EQ(custom.totalTimeFixed, 20 * kDt);
  EXPECT_FLOAT_EQ(custom.deltaTime, kDt);
}

TEST_F(PauseTest, SceneLoadsThawUnlessTheManagerKeepsTheFreeze) {
  struct Case {
    bool unpauseOnNewLevel;
    bool frozenAfterLoad;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.unpauseOnNewLevel ? "unpause on new level" : "keep the freeze");
    // Each case gets its own engine, so the scene and the objects of one case are not around in
    // the next.
    Engine e;
    e.RegisterScene("room", [] {
      Object& o = *CreateObject("roomAnimator");
      o.AddComponent<Animator>().SetSpeed(1.25f);
      o.AddComponent<PauseableAnimator>();
    });
    e.LoadScene("room");
    RunFrames(e, 2);
    PauseManager& m = *PauseManager::script();
    // Set before the load, since the scene switch is where the manager decides whether to thaw.
    m._unpauseOnNewLevel = c.unpauseOnNewLevel;
    // A pauseable that lives across scenes, like the manager.
    Probe& kept = CreateObject("kept")->AddComponent<Probe>();
    KeepAcrossScenes(&kept.object());
    // One frame for the start step of kept, so it is in the list before the freeze begins.
    RunFrames(e, 1);

    m.Pause();
    // Loading the same room again destroys its old objects and runs the builder anew, so the
    // animator found below is a new one that never saw the Pause call.
    e.LoadScene("room");
    RunFrames(e, 2);  // the switch, then the new room's start steps
    EXPECT_EQ(m.IsPaused(), c.frozenAfterLoad);
    EXPECT_EQ(kept.IsPaused(), c.frozenAfterLoad);
    Animator* fresh = FindFirst<Animator>();
    ASSERT_NE(fresh, nullptr);
    // With the freeze kept, the new animator joins a frozen manager and is stopped at once.
    // Otherwise it runs at the builder's 1.25.
    EXPECT_EQ(fresh->speed(), c.frozenAfterLoad ? 0.0f : 1.25f) << "the new room's animator";
    // The two entries are kept and the new room's animator. A third would be the old room's.
    EXPECT_EQ(m._pauseables.size(), 2u) << "the old room's pauseable left the list";
  }
}

// The freeze of a kind's run: frames before it, frozen and after it.
constexpr int kBefore = 12, kFrozen = 20, kAfter = 9;

// One kind on one object, with the values that say where it is. `meanwhile` is what the game does to
// it in the middle of the freeze; `frozen` is longer where the fault needs time to show (a removal
// timer that would run out).
struct KindCase {
  const char* name;
  std::function<void(Object&)> build;
  std::function<std::vector<double>(Object&)> where;
  std::function<void(Object&)> meanwhile = nullptr;
  int frozen = kFrozen;
};

// A particle system that keeps its particles long and bends their paths, so any skipped or extra
// step shows in where the first one is.
ParticleSystem& LongLived(Object& o) {
  ParticleSystem& ps = o.AddComponent<ParticleSystem>();
  ps.startLifetime = 100;
  ps.rateOverTime = 20;
  ps.gravityModifier = 1;
  return ps;
}

std::vector<double> WhereParticlesAre(const ParticleSystem& ps) {
  std::vector<double> v{ps.time(), static_cast<double>(ps.particleCount())};
  if (!ps.particles().empty()) {
    const Particle& first = ps.particles().front();
    v.insert(v.end(), {first.age, first.position.x, first.position.y});
  }
  return v;
}

const KindCase kKinds[] = {
    {"particles",
     [](Object& o) {
       LongLived(o);
       o.AddComponent<PauseableParticleSystem>();
     },
     [](Object& o) { return WhereParticlesAre(*o.GetComponent<ParticleSystem>()); }},
    {"sound",
     [](Object& o) {
       AudioSource& s = o.AddComponent<AudioSource>();
       s.SetClip(Tone(10));
       s.SetPitch(1.25f);
       s.Play();
       o.AddComponent<PauseableSound>();
     },
     [](Object& o) { return std::vector<double>{o.GetComponent<AudioSource>()->time()}; }},
    {"animator",
     [](Object& o) {
       auto clip = std::make_shared<AnimationClip>("Drift");
       clip->AddTrack(AnimatedProperty::LocalPositionX, HermiteCurve::Flat({{0, 0}, {10, 10}}));
       Animator& a = o.AddComponent<Animator>();
       a.AddClip(clip);
       a.SetSpeed(0.75f);
       a.Play("Drift");
       o.AddComponent<PauseableAnimator>();
     },
     [](Object& o) {
       return std::vector<double>{o.GetComponent<Animator>()->time(), o.transform().localPosition().x};
     }},
    {"body",
     [](Object& o) {
       Body2D& b = o.AddComponent<Body2D>();
       b.SetVelocity({1, 2});
       b.SetAngularVelocity(45);
       o.AddComponent<PauseableRigidbody>();
     },
     [](Object& o) {
       const Body2D& b = *o.GetComponent<Body2D>();
       const Vec3 p = o.transform().position();
       return std::vector<double>{p.x, p.y, b.velocity().x, b.velocity().y, b.angularVelocity()};
     }},
    {"custom", [](Object& o) { o.AddComponent<CountingCustom>(); },
     [](Object& o) {
       const CountingCustom& c = *o.GetComponent<CountingCustom>();
       return std::vector<double>{c.totalTime, c.totalTimeFixed, static_cast<double>(c.updates)};
     }},
    // A collected pickup's burst removes itself 2.3 s after it was made: frozen past that moment, it
    // must still be there, held, and go on after the thaw.
    {"pickup burst",
     [](Object& o) {
       PickupParticles& burst = o.AddComponent<PickupParticles>();
       Object& main = *CreateObject("Main", &o);
       Object& sparks = *CreateObject("Sparks", &o);
       burst.mainParticles = Ref<ParticleSystem>(&LongLived(main));
       burst.sparkParticles = Ref<ParticleSystem>(&LongLived(sparks));
       for (Object* part : {&main, &sparks}) {
         part->GetComponent<ParticleSystem>()->looping = false;
         part->AddComponent<PauseableParticleSystem>();
       }
       burst.mainParticles->duration = 0.2f;
       burst.sparkParticles->duration = 0.3f;
       burst.Setup(nullptr);
     },
     [](Object& o) { return WhereParticlesAre(*o.FindChild("Main")->GetComponent<ParticleSystem>()); }, nullptr, 140},
    // A collected pickup's chime plays on after the pickup for its clip's 0.4 s: frozen past that
    // moment, it is still there and goes on after the thaw.
    {"pickup chime",
     [](Object& o) {
       Object& pickup = *CreateObject("Pickup");
       o.SetParent(&pickup);
       AudioSource& source = o.AddComponent<AudioSource>();
       source.SetClip(Tone(0.4));
       RandomSound& chime = o.AddComponent<RandomSound>();
       chime._sounds.emplace_back(&source);
       o.AddComponent<PauseableSound>();
       ScoreToken& token = pickup.AddComponent<ScoreToken>();
       token.hitSound = Ref<Component>(&chime);
       token.Collect();
     },
     [](Object& o) { return std::vector<double>{o.GetComponent<AudioSource>()->time()}; }},
    // An open door's ledge sparkles; the door opening again during the freeze leaves the held
    // sparkle where it is.
    {"ledge sparkle",
     [](Object& o) {
       DoorwayElement& door = o.AddComponent<DoorwayElement>();
       Object& ledgeObject = *CreateObject("Ledge", &o);
       Object& sparkle = *CreateObject("Sparkle", &ledgeObject);
       ParticleSystem& ps = LongLived(sparkle);
       ps.playOnAwake = false;
       sparkle.AddComponent<PauseableParticleSystem>();
       Ledge& ledge = ledgeObject.AddComponent<Ledge>();
       ledge.particleSystem = Ref<ParticleSystem>(&ps);
       ledge.doorElement = Ref<DoorwayElement>(&door);
       ledge.OnCreate();  // its creation step reads the references, as a room file gives them
       door.ledge = Ref<Ledge>(&ledge);
       door.Open(true);
     },
     [](Object& o) { return WhereParticlesAre(*o.GetComponentsInChildren<ParticleSystem>(true).front()); },
     [](Object& o) { o.GetComponent<DoorwayElement>()->Open(true); }},
    // The gem fountain over the run's screens, bursting for 20 gems gained.
    {"gem fountain",
     [](Object& o) {
       content::AddScoreDisplays(o);
       Assets::Load<Currency>(content::kGemsAsset)->Add(20);
     },
     [](Object& o) { return WhereParticlesAre(*o.GetComponentsInChildren<GemExplosion>(true).front()->_particles); }},
    // The new-best celebration's sparkles.
    {"high-score sparkles",
     [](Object& o) {
       HighscoreEffect& effect = o.AddComponent<HighscoreEffect>();
       effect.particles = Ref<ParticleSystem>(&CreateObject("Particles", &o)->AddComponent<ParticleSystem>());
       content::FinishHighscoreEffect(o);
       effect.OhYeah();
     },
     [](Object& o) { return WhereParticlesAre(*o.GetComponent<HighscoreEffect>()->particles); }},
};

// Runs `before` frames, freezes for `frozen` frames (none: never frozen), then `after` frames, and
// gives where the kind was at the freeze, at its end and at the end of the run.
struct FreezeRun {
  std::vector<double> atFreeze, atThaw, atEnd;
};
// An object that is gone is nowhere (an empty list).
FreezeRun RunWithFreeze(const KindCase& kind, int before, int frozen, int after) {
  // The whole game's engine: some kinds are the game's own pieces, made by its content.
  const std::unique_ptr<Engine> engine = MakeGameEngine();
  const ObjectRef o = engine->CreateObject(kind.name);
  kind.build(*o);
  const auto where = [&] { return o ? kind.where(*o) : std::vector<double>{}; };
  FreezeRun run;
  RunFrames(*engine, before);
  run.atFreeze = where();
  if (frozen > 0) {
    PauseManager::script()->Pause();
    RunFrames(*engine, frozen / 2);
    if (kind.meanwhile && o) kind.meanwhile(*o);
    RunFrames(*engine, frozen - frozen / 2);
    run.atThaw = where();
    PauseManager::script()->Resume();
  }
  RunFrames(*engine, after);
  run.atEnd = where();
  engine->Shutdown();
  return run;
}

TEST(PauseKindsTest, TheFreezeHoldsEachKindWhereItWasAndTheThawGoesOnFromThere) {
  for (const KindCase& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const FreezeRun reference = RunWithFreeze(kind, kBefore + kAfter, 0, 0);
    const FreezeRun frozen = RunWithFreeze(kind, kBefore, kind.frozen, kAfter);
    ASSERT_FALSE(reference.atEnd.empty()) << "it is still there without a freeze";
    EXPECT_NE(frozen.atFreeze, reference.atEnd) << "it moves at all, so holding it still means something";
    EXPECT_EQ(frozen.atThaw, frozen.atFreeze) << "held where it was for " << kind.frozen << " frames";
    EXPECT_EQ(frozen.atEnd, reference.atEnd) << "after the thaw it went on as if the freeze had not been";
  }
}

TEST(PauseKindsTest, APauseableDestroyedWhileFrozenLeavesTheListAndTheCount) {
  Engine engine;
  Object& burst = *engine.CreateObject("burst");
  kKinds[0].build(burst);
  Object& other = *engine.CreateObject("other");
  kKinds[4].build(other);
  Object& never = *engine.CreateObject("never");
  kKinds[4].build(never);
  engine.Destroy(&never);  // gone before its start: it never registers
  RunFrames(engine, 1);
  PauseManager& m = *PauseManager::script();
  ASSERT_EQ(m._pauseables.size(), 2u);
  m.Pause();
  EXPECT_EQ(m.HeldSummary(), (nlohmann::json{{"burst", 1}, {"other", 1}}));

  engine.Destroy(&burst);
  RunFrames(engine, 1);
  EXPECT_EQ(m._pauseables.size(), 1u) << "no dangling entry for the destroyed burst";
  EXPECT_EQ(m.LiveCount(), 1);
  const nlohmann::json dump = m.DumpState();
  EXPECT_EQ(dump["frozen"], true);
  EXPECT_EQ(dump["pauseables"], 1);
  ASSERT_EQ(dump["registered"].size(), 1u);
  EXPECT_EQ(dump["registered"][0]["object"], "other");
  EXPECT_EQ(dump["registered"][0]["kind"], "custom");
  m.Resume();
  EXPECT_FALSE(other.GetComponent<CountingCustom>()->IsPaused());
}

class PauseKeyTest : public ::testing::Test {
 protected:
  // Each script line names a frame and a key, so "3 key P" presses P in frame 3. The text must
  // parse, because the result is used without a check.
  static Backends Script(const char* text) {
    Backends b;
    b.input = std::make_unique<ScriptedInput>(*InputScript::Parse(text).script);
    return b;
  }
  // Closes the trace before reading so that what was written is in the file; events after this
  // call are no longer recorded. The file holds one JSON object per line.
  std::vector<nlohmann::json> TraceLines() {
    Trace::Close();
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // Also covers a test that stopped early with the trace still open. Removing a file that was
  // never created is no error, so tests without a trace can share the fixture.
  ~PauseKeyTest() override {
    Trace::Close();
    std::filesystem::remove(path);
  }
  // The process id keeps test processes running at the same time from writing to one file.
  std::string path = (std::filesystem::temp_directory_path() / ("pause_trace_" + std::to_string(getpid()))).string();
};

TEST_F(PauseKeyTest, TheTestKeyTogglesTheFreezeAndTheTraceRecordsOnAndOff) {
  Engine engine(EngineConfig{}, Script("3 key P\n4 key Q\n6 key P\n"));
  ASSERT_TRUE(Trace::Open(path));
  PauseManager& m = *PauseManager::script();
  EXPECT_EQ(m._testKey, Key::P) << "P unless the scene's settings say otherwise";
  engine.CreateObject("probe")->AddComponent<Probe>();
  RunFrames(engine, 3);
  EXPECT_TRUE(m.IsPaused());
  RunFrames(engine, 2);
  EXPECT_TRUE(m.IsPaused()) << "another key does nothing";
  RunFrames(engine, 1);
  EXPECT_FALSE(m.IsPaused());

  const std::vector<nlohmann::json> lines = TraceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "OnFreeze");
  EXPECT_EQ(lines[0]["frame"], 3);
  EXPECT_EQ(lines[0]["pauseables"], 1);
  EXPECT_EQ(lines[0]["held"], (nlohmann::json{{"probe", 1}}));
  EXPECT_EQ(lines[1]["event"], "OnThaw");
  EXPECT_EQ(lines[1]["frame"], 6);
  EXPECT_EQ(lines[1]["released"], (nlohmann::json{{"probe", 1}}));
}

TEST_F(PauseKeyTest, NoTestKeyNeverToggles) {
  Engine engine(EngineConfig{}, Script("2 key P\n"));
  PauseManager& m = *PauseManager::script();
  // Key::Unknown turns the test key off, so the P in frame 2 must pass without effect.
  m._testKey = Key::Unknown;
  RunFrames(engine, 3);
  EXPECT_FALSE(m.IsPaused());
}

}  // namespace
